// Number formats and cell widgets of the standings tables, shared with the
// rankings and other screens that show standings lines.
import type { ReactNode } from "react";
import { EM_DASH, formatOrdinal, formatSigned } from "../format/format";
import type { StandingsRow } from "./types";

export const ordinal = formatOrdinal;

/** Half the sum of the win and loss gaps to the leader, in conference play. */
export function gamesBehind(row: Pick<StandingsRow, "conf_w" | "conf_l">, leader: Pick<StandingsRow, "conf_w" | "conf_l">): number {
  return (leader.conf_w - row.conf_w + (row.conf_l - leader.conf_l)) / 2;
}

export function formatGamesBehind(gb: number): string {
  return gb <= 0 ? EM_DASH : String(gb);
}

export function formatOddsPct(p: number): string {
  if (p <= 0) return EM_DASH;
  if (p >= 1) return "100%";
  if (p < 0.005) return "<1%";
  if (p > 0.995) return ">99%";
  return `${Math.round(p * 100)}%`;
}

export function formatRpi(v: number | null | undefined): string {
  if (v === null || v === undefined) return EM_DASH;
  return v.toFixed(4).replace(/^(-?)0\./, "$1.");
}

export function formatWinPct(w: number, l: number): string {
  const games = w + l;
  if (games === 0) return "---";
  return (w / games).toFixed(3).replace(/^0\./, ".");
}

export function winPct(w: number, l: number): number {
  return w + l === 0 ? 0 : w / (w + l);
}

export function formatRecord(pair: readonly [number, number]): string {
  return `${pair[0]}-${pair[1]}`;
}

/** A last-ten or head-to-head record, with a dash when no games stand behind it. */
export function formatGames(pair: readonly [number, number]): string {
  return pair[0] === 0 && pair[1] === 0 ? EM_DASH : formatRecord(pair);
}

/** A term short enough for a column heading over one number: itself, or else its last word ("Championship Series" → "Series"). */
export function shortTerm(term: string): string {
  const words = term.trim().split(/\s+/);
  return term.length <= 12 || words.length < 2 ? term : words[words.length - 1]!;
}

export function OddsCell({ value, mine = false }: { value: number | null | undefined; mine?: boolean }) {
  if (value === null || value === undefined) return <span className="faint odds-none">·</span>;
  const width = `${Math.max(0, Math.min(1, value)) * 100}%`;
  return (
    <span className={value <= 0 ? "odds faint" : "odds"}>
      <span className="num">{formatOddsPct(value)}</span>
      <span className="odds-track">
        <span className={mine ? "odds-fill mine" : "odds-fill"} style={{ width }} />
      </span>
    </span>
  );
}

export function Streak({ value }: { value: number }) {
  if (value === 0) return <span className="faint">{EM_DASH}</span>;
  return value > 0 ? <span className="good num">W{value}</span> : <span className="bad num">L{-value}</span>;
}

export function Move({ by }: { by: number }): ReactNode {
  if (by > 0) return <span className="good move">↑{by}</span>;
  if (by < 0) return <span className="bad move">↓{-by}</span>;
  return null;
}

export function RpiMove({ rank, prior }: { rank: number | null; prior: number | null }) {
  if (rank === null) return <span className="faint">{EM_DASH}</span>;
  return (
    <span className="rpi-move num">
      {rank}
      <Move by={prior === null ? 0 : prior - rank} />
    </span>
  );
}

export function runDiff(row: Pick<StandingsRow, "runs_for" | "runs_against">): number {
  return row.runs_for - row.runs_against;
}

/** The largest run differential in size among the rows, for the bar scale. */
export function widestDiff(rows: ReadonlyArray<Pick<StandingsRow, "runs_for" | "runs_against">>): number {
  return rows.reduce((m, r) => Math.max(m, Math.abs(runDiff(r))), 0);
}

export function RunDiff({ diff, widest }: { diff: number; widest: number }) {
  const length = widest > 0 ? (Math.abs(diff) / widest) * 50 : 0;
  return (
    <span className="run-diff">
      <span className="num">{formatSigned(diff)}</span>
      <span className="diff-track">
        <span className="diff-centre" />
        {widest > 0 && (
          <span
            className={diff >= 0 ? "diff-bar good" : "diff-bar bad"}
            style={diff >= 0 ? { left: "50%", width: `${length}%` } : { right: "50%", width: `${length}%` }}
          />
        )}
      </span>
    </span>
  );
}
