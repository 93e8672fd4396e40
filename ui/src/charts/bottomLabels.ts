/**
 * Which of n points get a label along the bottom when labels need `spacing`
 * pixels each across `plotWidth`: every k-th, counted back from the last point
 * so the latest season is always named.
 */
export function labelledPoints(n: number, plotWidth: number, spacing: number): (i: number) => boolean {
  const fit = Math.max(1, Math.floor(plotWidth / spacing));
  const k = Math.max(1, Math.ceil(n / fit));
  return (i) => i % k === (n - 1) % k;
}
