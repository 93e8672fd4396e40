// Geometry of the grade chart: columns, scale and year labels for a width.
const LEFT = 40;
const RIGHT = 72;
const TOP = 26;
const BOTTOM = 150;
// A grade label sits 5 px above a bar that rises and 13 px below one that falls;
// the year labels start a line below the lowest such label.
const ABOVE = 5;
const BELOW = 13;
export const YEAR_Y = BOTTOM + BELOW + 15;
export const CHART_HEIGHT = YEAR_Y + 6;

export interface ChartLayout {
  plotLeft: number;
  plotWidth: number;
  column: number;
  bar: number;
  scale: number;
  top: number;
  bottom: number;
  zero: number;
  /** Y of a grade, clamped to the scale. */
  y: (grade: number) => number;
  /** Baseline of the grade label at the end of a bar. */
  valueY: (grade: number) => number;
  /** Column indexes (oldest first) that carry a year label. */
  labelled: ReadonlySet<number>;
}

export function chartLayout(width: number, grades: readonly number[]): ChartLayout {
  const n = grades.length;
  const plotWidth = Math.max(0, width - LEFT - RIGHT);
  const column = plotWidth / Math.max(n, 12);
  const bar = Math.min(28, column / 2);
  const largest = grades.reduce((m, g) => Math.max(m, Math.abs(g)), 0);
  const scale = Math.max(15, Math.ceil(largest / 5) * 5);
  const zero = (TOP + BOTTOM) / 2;
  const y = (grade: number) => {
    const g = Math.max(-scale, Math.min(scale, grade));
    return zero - (g / scale) * (zero - TOP);
  };
  const valueY = (grade: number) => (grade >= 0 ? y(grade) - ABOVE : y(grade) + BELOW);
  const every = Math.max(1, Math.ceil(n / Math.max(1, Math.floor(plotWidth / 40))));
  const labelled = new Set<number>();
  for (let i = n - 1; i >= 0; i -= every) labelled.add(i);
  return { plotLeft: LEFT, plotWidth, column, bar, scale, top: TOP, bottom: BOTTOM, zero, y, valueY, labelled };
}
