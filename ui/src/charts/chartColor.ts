/** A series colour given as a colour or as a style token such as "--series-1". */
export function chartColor(color: string): string {
  return color.startsWith("--") ? `var(${color})` : color;
}

/** Plain text, the default format of chart values. */
export const plainText = (v: number): string => String(v);

/** Coordinates written with one decimal, so the same data gives the same markup. */
export function d1(v: number): string {
  return (Math.round(v * 10) / 10).toFixed(1);
}
