// Small displays the lineup panels share.
import type { ReactNode } from "react";
import { formatInnings, formatPer27, formatRate, formatTenth } from "../format/format";
import { MiniBar } from "../controls/Tiles";
import type { SeasonBatting, SeasonPitching } from "../gameday/gameView";
import type { Card, LineupPitcher } from "./lineupCard";

export const DAYS = ["Friday", "Saturday", "Sunday", "Tuesday"] as const;
export const SHORT_DAYS = ["Fri", "Sat", "Sun", "Tue"] as const;
const WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"] as const;

export const weekday = (day: number): string => WEEKDAYS[((day % 7) + 7) % 7]!;
export const weekOf = (day: number): number => Math.floor(day / 7) + 1;
export const dayLabel = (day: number): string => `${weekday(day)}, Week ${weekOf(day)}`;

export const POSITION_NAMES: Readonly<Record<string, string>> = {
  C: "Catcher",
  "1B": "First Base",
  "2B": "Second Base",
  SS: "Shortstop",
  "3B": "Third Base",
  LF: "Left Field",
  CF: "Center Field",
  RF: "Right Field",
  DH: "Designated Hitter",
};

export const BATTING = ["Contact", "Power", "Eye", "Speed"] as const;
export const BATTING_SHORT = ["Con", "Pow", "Eye", "Spd"] as const;
export const PITCHING = ["Stamina", "Fastball", "Offspeed", "Control", "IQ"] as const;
export const FIELDING = ["C Glove", "IF Glove", "OF Glove", "Arm"] as const;

/** Index into `fielding` of the glove that counts at a position, or null at DH. */
export function gloveOf(p: string): number | null {
  if (p === "C") return 0;
  if (p === "1B" || p === "2B" || p === "SS" || p === "3B") return 1;
  if (p === "LF" || p === "CF" || p === "RF") return 2;
  return null;
}
export const armCounts = (p: string): boolean => p !== "1B" && p !== "DH";

export function ConditionBadge({ condition }: { condition: number }) {
  if (condition >= 100) return null;
  return (
    <span className={condition < 65 ? "lu-cond low" : "lu-cond"} title="Condition for the next game">
      {condition}%
    </span>
  );
}

export function ReadinessPill({ pitcher }: { pitcher: LineupPitcher }) {
  const r = pitcher.readiness;
  const word = r.percent >= 100 ? "Fresh" : r.relief_available ? "Available" : "Resting";
  const tone = r.percent >= 100 ? "good" : !r.relief_available ? "bad" : undefined;
  return (
    <span className={r.relief_available ? "lu-ready" : "lu-ready rest"}>
      <MiniBar value={r.percent} tone={tone} width={36} />
      <span className="num">{r.percent}%</span>
      <span className="muted">{word}</span>
    </span>
  );
}

export function roleOf(card: Card, id: number): string | null {
  const turn = card.rotation.indexOf(id);
  if (turn >= 0) return `${SHORT_DAYS[turn]} SP`;
  if (card.closer === id) return "Closer";
  if (card.setup === id) return "Setup";
  return null;
}

/** Values each followed by a faint label. */
export function Labelled({ items }: { items: ReadonlyArray<readonly [ReactNode, string]> }) {
  return (
    <span className="lu-line">
      {items.map(([value, label]) => (
        <span key={label}>
          <span className="num">{value}</span> <span className="faint">{label}</span>
        </span>
      ))}
    </span>
  );
}

export function obpParts(s: SeasonBatting): [number, number] {
  return [s.h + s.bb + s.hbp, s.ab + s.bb + s.hbp + s.sf];
}
export const slgOf = (s: SeasonBatting): number => (s.ab === 0 ? 0 : (s.h + s.doubles + 2 * s.triples + 3 * s.hr) / s.ab);
export const obpOf = (s: SeasonBatting): number => {
  const [a, b] = obpParts(s);
  return b === 0 ? 0 : a / b;
};
export function formatOps(s: SeasonBatting): string {
  if (s.ab === 0 || obpParts(s)[1] === 0) return "---";
  return formatRate(obpOf(s) + slgOf(s), 1);
}
export const formatAvg = (v: number): string => formatRate(v, 1);

export function HitterLine({ stats, full = false }: { stats: SeasonBatting | null; full?: boolean }) {
  if (!stats) return <span className="muted">No season appearances</span>;
  const [on, of] = obpParts(stats);
  const items: [ReactNode, string][] = [
    [stats.pa, "PA"],
    [formatRate(stats.h, stats.ab), "AVG"],
    [formatOps(stats), "OPS"],
    [stats.hr, "HR"],
  ];
  if (full) {
    items.push([formatRate(on, of), "OBP"], [stats.ab === 0 ? "---" : formatAvg(slgOf(stats)), "SLG"]);
    items.push([stats.rbi, "RBI"], [stats.sb, "SB"]);
  }
  return <Labelled items={items} />;
}

const ratio = (a: number, outs: number): string => (outs === 0 ? "---" : ((3 * a) / outs).toFixed(2));

export function PitcherLine({ stats, full = false }: { stats: SeasonPitching | null; full?: boolean }) {
  if (!stats) return <span className="muted">No season appearances</span>;
  const items: [ReactNode, string][] = [
    [formatInnings(stats.outs), "IP"],
    [formatPer27(stats.er, stats.outs), "ERA"],
    [stats.so, "SO"],
  ];
  if (full) {
    items.push([ratio(stats.h + stats.bb, stats.outs), "WHIP"], [stats.bb, "BB"]);
    items.push([`${stats.w}–${stats.l}`, "W–L"], [stats.sv, "SV"], [stats.g, "G"], [stats.gs, "GS"]);
  }
  return <Labelled items={items} />;
}

export function fieldingRuns(v: number): string {
  const text = formatTenth(v);
  return v >= 0.05 ? `+${text}` : text;
}
