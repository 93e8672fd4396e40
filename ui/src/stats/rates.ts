// The rate and advanced statistics of the stat tables and the career tables.
import { formatPer27, formatRate, formatTenth } from "../format/format";
import type { BattingCounts, PitchingCounts } from "./teamStats";

const NO_VALUE = "---";

/** A quotient, or 0 without a denominator. */
function ratio(n: number, d: number): number {
  return d > 0 ? n / d : 0;
}

/** A quotient, or none when the denominator is not positive. */
function quotient(n: number, d: number): number | null {
  return d > 0 ? n / d : null;
}

export function totalBases(b: BattingCounts): number {
  return b.h + b.doubles + 2 * b.triples + 3 * b.hr;
}

export const avg = (b: BattingCounts) => ratio(b.h, b.ab);
export const obp = (b: BattingCounts) => ratio(b.h + b.bb + b.hbp, b.ab + b.bb + b.hbp + b.sf);
export const slg = (b: BattingCounts) => ratio(totalBases(b), b.ab);
export const ops = (b: BattingCounts) => obp(b) + slg(b);

/** A value already divided, as a rate: .333, 1.000. */
export function formatRateValue(v: number): string {
  return formatRate(v, 1);
}

export function whip(p: PitchingCounts): number | null {
  return quotient(3 * (p.bb + p.h), p.outs);
}

export function fieldingPct(f: { po: number; a: number; e: number }): number {
  return ratio(f.po + f.a, f.po + f.a + f.e);
}

export function formatFieldingPct(f: { po: number; a: number; e: number }): string {
  return formatRate(f.po + f.a, f.po + f.a + f.e);
}

/** Runs per 27 outs; the ERA and per-nine figures sort with this when outs are 0. */
export function per27Sort(n: number, outs: number, none: number): number {
  return outs > 0 ? (n * 27) / outs : none;
}

export { formatPer27 };

/** One-decimal run values; null (not finite) shows "---". */
export function formatRuns(v: number | null): string {
  return v === null ? NO_VALUE : formatTenth(v);
}

export type AdvancedFormat = "avg" | "pct" | "decimal";

export interface AdvancedStat<L> {
  key: string;
  title: string;
  format: AdvancedFormat;
  value: (line: L) => number | null;
}

export const advancedBatting: ReadonlyArray<AdvancedStat<BattingCounts>> = [
  {
    key: "ISO",
    title: "Isolated power: extra bases per at bat (SLG minus AVG)",
    format: "avg",
    value: (b) => quotient(b.doubles + 2 * b.triples + 3 * b.hr, b.ab),
  },
  {
    key: "BABIP",
    title: "Batting average on balls in play: (H - HR) / (AB - SO - HR + SF)",
    format: "avg",
    value: (b) => quotient(b.h - b.hr, b.ab - b.so - b.hr + b.sf),
  },
  { key: "BB%", title: "Walks / plate appearances; higher is better", format: "pct", value: (b) => quotient(b.bb, b.pa) },
  { key: "K%", title: "Strikeouts / plate appearances; lower is better", format: "pct", value: (b) => quotient(b.so, b.pa) },
];

export const advancedPitching: ReadonlyArray<AdvancedStat<PitchingCounts>> = [
  {
    key: "FIP",
    title: "Fielding independent pitching: ERA scale from HR, BB, HBP, and SO; lower is better",
    format: "decimal",
    value: (p) => quotient(3 * (13 * p.hr + 3 * (p.bb + p.hbp) - 2 * p.so + (p.fip_base ?? 0)), p.outs),
  },
  { key: "K/9", title: "Strikeouts per nine innings", format: "decimal", value: (p) => quotient(p.so * 27, p.outs) },
  {
    key: "BB/9",
    title: "Walks per nine innings; lower is better",
    format: "decimal",
    value: (p) => quotient(p.bb * 27, p.outs),
  },
  {
    key: "HR/9",
    title: "Home runs allowed per nine innings; lower is better",
    format: "decimal",
    value: (p) => quotient(p.hr * 27, p.outs),
  },
  {
    key: "K/BB",
    title: "Strikeouts / walks; undefined with zero walks (excluded from rankings)",
    format: "decimal",
    value: (p) => (p.outs > 0 ? quotient(p.so, p.bb) : null),
  },
];

export function formatAdvanced(v: number | null, format: AdvancedFormat): string {
  if (v === null) return NO_VALUE;
  if (format === "avg") return formatRateValue(v);
  if (format === "pct") return `${(v * 100).toFixed(1)}%`;
  return v.toFixed(2);
}

/** No value sorts below every number. */
export function advancedSort(v: number | null): number {
  return v ?? -Number.MAX_VALUE;
}
