// The trend chart of a program's seasons: one point per season, oldest first,
// with the axis and ticks of the chosen measure.
import type { TrendPoint } from "../../charts";
import type { SeasonRow } from "../seasonRow";

export type TrendMetric = "w" | "rpi" | "prestige";

export interface TrendSpec {
  name: string;
  points: TrendPoint[];
  domain: readonly [number, number];
  invert: boolean;
  ticks: number[];
}

function roundUp(v: number, step: number): number {
  return Math.max(step, Math.ceil(v / step) * step);
}

function steps(from: number, to: number, step: number): number[] {
  const out: number[] = [];
  for (let v = from; v <= to; v += step) out.push(v);
  return out;
}

const record = (r: SeasonRow) => `${r.w}-${r.l}`;

function change(r: SeasonRow): string {
  const d = r.prestige_after - r.prestige_before;
  return d > 0 ? `+${d}` : `${d}`;
}

/** `rows` in any order; the chart runs left to right from the oldest year. */
export function programTrend(rows: readonly SeasonRow[], metric: TrendMetric): TrendSpec {
  const seasons = [...rows].sort((a, b) => a.year - b.year);
  const label = (r: SeasonRow) => String(r.year);
  switch (metric) {
    case "w": {
      const top = roundUp(Math.max(0, ...seasons.map((r) => r.w)), 10);
      return {
        name: "Wins",
        points: seasons.map((r) => ({ label: label(r), value: r.w, note: record(r) })),
        domain: [0, top],
        invert: false,
        ticks: steps(0, top, 10),
      };
    }
    case "rpi": {
      const top = roundUp(Math.max(0, ...seasons.map((r) => r.rpi_rank ?? 0)), 50);
      return {
        name: "RPI rank",
        points: seasons.map((r) => ({ label: label(r), value: r.rpi_rank, note: record(r) })),
        domain: [1, top],
        invert: true,
        ticks: [1, ...steps(50, top, 50)],
      };
    }
    case "prestige":
      return {
        name: "Prestige",
        points: seasons.map((r) => ({ label: label(r), value: r.prestige_after, note: change(r) })),
        domain: [0, 100],
        invert: false,
        ticks: [0, 25, 50, 75, 100],
      };
  }
}
