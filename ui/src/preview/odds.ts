// Probabilities as betting lines, and the win-total curve's geometry.
import { MINUS } from "../format/format";

function lineStep(line: number): number {
  if (line < 200) return 5;
  if (line < 500) return 10;
  if (line < 1000) return 25;
  if (line < 2000) return 50;
  if (line < 5000) return 100;
  if (line < 10000) return 250;
  if (line < 25000) return 500;
  return 1000;
}

/** A probability as a money line: −300 for 0.75, +300 for 0.25, EVEN near a coin flip, OTB for none. */
export function formatOddsLine(p: number): string {
  if (p <= 0) return "OTB";
  const favourite = p >= 0.5;
  const raw = favourite ? (100 * p) / Math.max(1 - p, 1e-9) : (100 * (1 - p)) / p;
  const step = lineStep(raw);
  const line = Math.min(Math.floor(raw / step + 0.5) * step, favourite ? 10000 : 50000);
  if (line <= 100) return "EVEN";
  return favourite ? `${MINUS}${line}` : `+${line}`;
}

/** Standard normal distribution function (Abramowitz-Stegun 7.1.26 on erf). */
export function normalCdf(z: number): number {
  const x = Math.abs(z) / Math.SQRT2;
  const t = 1 / (1 + 0.3275911 * x);
  const erf = 1 - ((((1.061405429 * t - 1.453152027) * t + 1.421413741) * t - 0.284496736) * t + 0.254829592) * t * Math.exp(-x * x);
  return z >= 0 ? 0.5 * (1 + erf) : 0.5 * (1 - erf);
}

export interface WinCurve {
  mean: number;
  spread: number;
  lo: number;
  hi: number;
  likelyLo: number;
  likelyHi: number;
}

/** Mean, spread and plotted range of the projected win total; `last` is last season's wins. */
export function winCurve(counts: readonly number[], mean: number, last: number | null): WinCurve {
  const sum = counts.reduce((a, b) => a + b, 0);
  const total = sum === 0 ? 1 : sum;
  const variance = counts.reduce((a, c, n) => a + c * (n - mean) ** 2, 0) / total;
  const spread = Math.max(Math.sqrt(variance), 2);
  const low = last === null ? mean - 3 * spread : Math.min(mean - 3 * spread, last - 2);
  const high = last === null ? mean + 3 * spread : Math.max(mean + 3 * spread, last + 2);
  const lo = Math.max(0, Math.floor(low));
  const hi = Math.min(counts.length - 1, Math.ceil(high));
  return {
    mean,
    spread,
    lo,
    hi,
    likelyLo: Math.max(lo, Math.round(mean - spread)),
    likelyHi: Math.min(hi, Math.round(mean + spread)),
  };
}

/** The chance of at least k wins under the curve. */
export function atLeast(curve: WinCurve, k: number): number {
  return 1 - normalCdf((k - 0.5 - curve.mean) / curve.spread);
}
