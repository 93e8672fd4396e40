// The leaders replies, the stat categories and the rules the records panel follows.
import type { Id, Scope, Span } from "../../frame/api";
import { formatInnings, formatTenth } from "../../format/format";
import { formatAdvanced, formatRateValue } from "../../stats/rates";

export interface LeaderRow {
  rank: number;
  player_id: Id;
  name: string;
  program_id: Id;
  school: string;
  position: string;
  years: string;
  pa: number;
  outs: number;
  /** None where the rate has no finite value. */
  value: number | null;
}

export interface StatBoard {
  stat: string;
  title: string;
  format: string;
  rows: LeaderRow[];
}

export interface LeadersReply {
  batting: StatBoard[];
  pitching: StatBoard[];
}

export type PanelMode = "records" | "leaderboards";
export type SpanKind = Span["kind"];
export type StatGroup = "batting" | "pitching" | "ratings";

export const battingCategories = [
  "WAR", "AVG", "OBP", "SLG", "OPS", "ISO", "BABIP", "BB%", "K%", "HR", "RBI", "H", "R", "2B", "SB", "Fld", "Arm", "Frm",
] as const;
export const pitchingCategories = ["WAR", "ERA", "FIP", "WHIP", "K/9", "BB/9", "HR/9", "K/BB", "SO", "W", "SV", "IP"] as const;

export function categoriesOf(group: StatGroup): readonly string[] {
  if (group === "batting") return battingCategories;
  if (group === "pitching") return pitchingCategories;
  return [];
}

/** A board's value as its format shows it: .312, 9.8%, 3.45, 2.1, 5.2 innings. */
export function formatLeaderValue(value: number | null, format: string): string {
  if (value === null) return "---";
  switch (format) {
    case "avg":
      return formatRateValue(value);
    case "pct":
      return formatAdvanced(value, "pct");
    case "era":
      return formatAdvanced(value, "decimal");
    case "dec1":
      return formatTenth(value);
    case "ip":
      return formatInnings(Math.round(value));
    default:
      return String(value);
  }
}

/** `n`, `c:<conference id>` or `p:<program id>`. */
export type ScopeKey = string;

export function scopeOfKey(key: ScopeKey): Scope {
  const id = Number(key.slice(2));
  if (key.startsWith("c:")) return { kind: "conference", id };
  if (key.startsWith("p:")) return { kind: "program", id };
  return { kind: "national" };
}

export function spanOf(kind: SpanKind, year: number | null): Span | null {
  if (kind === "season") return year === null ? null : { kind: "season", year };
  return { kind };
}

/**
 * The category after a change of group: none for Ratings; otherwise a chosen category
 * becomes the new group's first ("WAR") and no category stays none.
 */
export function categoryAfterGroup(next: StatGroup, category: string | null): string | null {
  if (next === "ratings" || category === null) return null;
  return categoriesOf(next)[0] ?? null;
}

/** The chosen year while the list still has it, else the newest. */
export function keptYear(years: readonly number[], chosen: number | null): number | null {
  if (chosen !== null && years.includes(chosen)) return chosen;
  return years[0] ?? null;
}

/** The key under which a screen may start the panel's first read early. */
export const leadersKey = (call: LeadersCall, version: number) => `leaders:${JSON.stringify(call)}:${version}`;

/** What the panel asks for: nothing for Ratings or before a season year exists. */
export type LeadersCall =
  | { command: "leaders"; span: Span; scope: Scope }
  | { command: "leaderboard"; span: Span; scope: Scope; stat: string; pitching: boolean };

export function leadersCall(span: Span | null, scope: Scope, group: StatGroup, category: string | null): LeadersCall | null {
  if (group === "ratings" || span === null) return null;
  if (category !== null) return { command: "leaderboard", span, scope, stat: category, pitching: group === "pitching" };
  return { command: "leaders", span, scope };
}
