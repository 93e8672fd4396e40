// Geometry of the stacked revenue-and-expense chart, kept apart from drawing so
// the numbers can be checked directly.
import { labelledPoints } from "./bottomLabels";

export interface StackSeries {
  name: string;
  /** A colour or a style token such as "--series-1". */
  color: string;
}

export interface StackedPoint {
  label: string;
  /** One number per positive series, stacked upwards. */
  parts: readonly number[];
  /** One number per negative series, stacked downwards. */
  negatives: readonly number[];
  /** Extra [text, value] rows for the tooltip. */
  rows?: readonly (readonly [string, number | string])[];
}

export interface Segment {
  kind: "part" | "negative";
  /** Index into the positive or the negative series. */
  series: number;
  top: number;
  bottom: number;
  /** Radius of the rounded top corners (the top positive segment only). */
  radius: number;
}

export interface StackBar {
  centre: number;
  left: number;
  right: number;
  segments: Segment[];
  negativeTotal: number;
  labelled: boolean;
}

export interface StackLayout {
  plotLeft: number;
  plotWidth: number;
  slot: number;
  barWidth: number;
  y: (v: number) => number;
  bars: StackBar[];
}

export const STACK_LEFT = 56;
const RIGHT = 172;
const TOP = 16;
const BOTTOM = 28;
const GAP = 2;

export const segmentMiddle = (s: Segment) => (s.top + s.bottom) / 2;

export function stackLayout(
  points: readonly StackedPoint[],
  ticks: readonly number[],
  width: number,
  height: number,
): StackLayout {
  const n = points.length;
  const b = Math.max(0, width - STACK_LEFT - RIGHT);
  const h = height - TOP - BOTTOM;
  const top = ticks.length > 0 ? ticks[ticks.length - 1] : 1;
  const floor = Math.min(0, ticks.length > 0 ? ticks[0] : 0);
  const range = top - floor || 1;
  const y = (v: number) => TOP + ((top - Math.min(top, Math.max(floor, v))) / range) * h;
  const slot = b / Math.max(n, 1);
  const barWidth = Math.min(36, 0.56 * slot);
  const shown = labelledPoints(n, b, 44);

  const bars = points.map((point, i): StackBar => {
    const centre = STACK_LEFT + slot * i + slot / 2;
    const segments: Segment[] = [];
    let sum = 0;
    point.parts.forEach((v, series) => {
      if (!(v > 0)) return;
      const first = segments.length === 0;
      const upper = y(sum + v);
      const lower = y(sum) - (first ? 0 : GAP);
      segments.push({ kind: "part", series, top: upper, bottom: Math.max(upper, lower), radius: 0 });
      sum += v;
    });
    const last = segments[segments.length - 1];
    if (last) last.radius = Math.min(4, last.bottom - last.top, barWidth / 2);

    let spent = 0;
    let firstNegative = true;
    point.negatives.forEach((v, series) => {
      if (!(v > 0)) return;
      const from = y(-spent) + GAP;
      const to = y(-(spent + v)) - (firstNegative ? 0 : GAP);
      segments.push({ kind: "negative", series, top: from, bottom: Math.max(from, to), radius: 0 });
      spent += v;
      firstNegative = false;
    });
    return {
      centre,
      left: centre - barWidth / 2,
      right: centre + barWidth / 2,
      segments,
      negativeTotal: spent,
      labelled: shown(i),
    };
  });
  return { plotLeft: STACK_LEFT, plotWidth: b, slot, barWidth, y, bars };
}

/** Where the series names go beside the last bar: at least 14 px apart, tall segments only. */
export function seriesLabels(
  bar: StackBar | undefined,
  series: readonly StackSeries[],
  negativeName: string,
): { text: string; y: number; color: string | null }[] {
  if (!bar) return [];
  const placed: { text: string; y: number; color: string | null }[] = [];
  const place = (text: string, y: number, color: string | null) => {
    if (placed.every((l) => Math.abs(l.y - y) >= 14)) placed.push({ text, y, color });
  };
  const negatives = bar.segments.filter((s) => s.kind === "negative");
  if (negatives.length > 0) {
    place(negativeName, (negatives[0].top + negatives[negatives.length - 1].bottom) / 2, null);
  }
  for (const s of bar.segments) {
    if (s.kind === "part" && s.bottom - s.top >= 14) {
      place(series[s.series]?.name ?? "", segmentMiddle(s), series[s.series]?.color ?? null);
    }
  }
  return placed;
}
