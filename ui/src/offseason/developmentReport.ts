// The `development_report` reply and the figures the Development screen draws from it.
import type { Id } from "../frame/api";
import { isPitcher } from "../frame/api";

export interface GrowthPoints {
  grade: number;
  staff: number;
  budget: number;
  facility: number;
  play: number;
  roll: number;
  ceiling: number;
}

export interface GrowthFactors {
  /** Overall points each factor added. */
  points: GrowthPoints;
  gain: number;
  staff: number;
  budget: number;
  facility: number;
  play: number;
  roll: number;
  facility_level: number;
  share: number;
}

export interface RatingChange {
  name: string;
  before: number;
  after: number;
}

export interface ReportPlayer {
  player_id: Id;
  name: string;
  position: string;
  class: string;
  potential: string;
  ovr_before: number;
  ovr_after: number;
  /** The average gain of his potential alone. */
  expected: number;
  ratings: RatingChange[];
  factors: GrowthFactors | null;
}

export interface FacilityEffect {
  level: number;
  multiplier: number;
}

export interface ProgramGrowth {
  staff_rating: number;
  budget: number;
  staff: number;
  money: number;
  indoor: FacilityEffect | null;
  dev_center: FacilityEffect | null;
}

export interface DevelopmentReport {
  players: ReportPlayer[];
  program: ProgramGrowth | null;
}


export function gainOf(p: ReportPlayer): number {
  return p.factors ? p.factors.gain : p.ovr_after - p.ovr_before;
}

export const tenth = (v: number) => Math.round(v * 10) / 10;

/** The gain as the table shows it: one decimal with factors, whole without. */
export function gainDigits(p: ReportPlayer): number {
  return p.factors ? 1 : 0;
}

export type FactorKey = "staff" | "budget" | "facility" | "play" | "roll" | "ceiling";

/** The multiplier behind a factor's points. */
export function factorMultiplier(f: GrowthFactors, key: FactorKey): number {
  if (key !== "ceiling") return f[key];
  const before = f.gain - f.points.ceiling;
  return before > 0 ? f.gain / before : 1;
}

export function formatMultiplier(m: number): string {
  return `×${m.toFixed(2)}`;
}

export type Tone = "good" | "bad" | "muted";

export function multiplierTone(m: number): Tone {
  if (m > 1.005) return "good";
  if (m < 0.995) return "bad";
  return "muted";
}

export interface ReportSummary {
  averageGain: number;
  averageExpected: number;
  biggest: ReportPlayer | null;
  hasFactors: boolean;
  /** Staff, budget and facility points summed over the players with factors. */
  programAdded: number;
  /** Play-time losses summed over the players with factors. */
  lostToBench: number;
  improved: number;
}

export function summarize(players: readonly ReportPlayer[]): ReportSummary {
  const n = players.length;
  const mean = (f: (p: ReportPlayer) => number) => (n === 0 ? 0 : players.reduce((a, p) => a + f(p), 0) / n);
  let biggest: ReportPlayer | null = null;
  for (const p of players) if (biggest === null || gainOf(p) > gainOf(biggest)) biggest = p;
  let programAdded = 0;
  let lostToBench = 0;
  for (const p of players) {
    if (!p.factors) continue;
    const pts = p.factors.points;
    programAdded += pts.staff + pts.budget + pts.facility;
    lostToBench += Math.min(0, pts.play);
  }
  return {
    averageGain: mean(gainOf),
    averageExpected: mean((p) => p.expected),
    biggest,
    hasFactors: players.some((p) => p.factors !== null),
    programAdded,
    lostToBench,
    improved: players.filter((p) => gainOf(p) > 0).length,
  };
}

/** The line under the waterfall, as labelled parts; `bold` parts are the multipliers. */
export function growthLine(p: ReportPlayer, f: GrowthFactors): Array<{ text: string; bold?: boolean }> {
  const pitcher = isPitcher(p.position);
  const m = (v: number) => ({ text: formatMultiplier(v), bold: true });
  return [
    { text: `${f.points.grade.toFixed(1)} ${p.potential} · ` },
    m(f.staff),
    { text: " staff · " },
    m(f.budget),
    { text: " budget · " },
    m(f.facility),
    { text: ` ${pitcher ? "Dev Center" : "Indoor"} L${f.facility_level} · ` },
    m(f.play),
    { text: ` play time (${(f.share * 100).toFixed(1)}% of team ${pitcher ? "outs" : "PA"}) · ` },
    m(f.roll),
    { text: " roll" },
  ];
}
