// Number formats shared by every screen. Signed numbers use the typographic
// minus (U+2212); ranges and records join with an en dash (U+2013).

export const MINUS = "\u2212";
export const EN_DASH = "\u2013";
export const EM_DASH = "\u2014";

export type HeatBand = "h80" | "h70" | "h60" | "h50" | "h40" | "h30" | "h20";
export type RatingRange = readonly [number, number];
export interface CardRange {
  lo: number;
  hi: number;
}

/** Replaces a leading hyphen-minus with the typographic minus. */
function withMinus(text: string): string {
  return text.startsWith("-") ? MINUS + text.slice(1) : text;
}

export function heatBand(v: number): HeatBand {
  if (v >= 80) return "h80";
  if (v >= 70) return "h70";
  if (v >= 60) return "h60";
  if (v >= 50) return "h50";
  if (v >= 40) return "h40";
  if (v >= 30) return "h30";
  return "h20";
}

export function gradeClass(grade: string): string {
  return `g${grade.charAt(0).toUpperCase()}`;
}

export function formatSigned(v: number, digits = 0): string {
  const body = Math.abs(v).toFixed(digits);
  if (v > 0) return `+${body}`;
  if (v < 0) return `${MINUS}${body}`;
  return body;
}

export function formatMoney(v: number, options: { sign?: boolean } = {}): string {
  const n = Math.abs(v);
  let body: string;
  // The million test uses the raw value; thousands are rounded afterwards,
  // so 999,600 reads $1000K rather than jumping to $1.00M.
  if (n >= 1_000_000) body = `${(n / 1_000_000).toFixed(n >= 10_000_000 ? 1 : 2)}M`;
  else if (n >= 1_000) body = `${Math.round(n / 1_000)}K`;
  else body = `${Math.round(n)}`;
  if (v < 0) return `${MINUS}$${body}`;
  if (options.sign && v > 0) return `+$${body}`;
  return `$${body}`;
}

export function formatPair(a: number, b: number): string {
  return `${a}${EN_DASH}${b}`;
}

export function formatInnings(outs: number): string {
  return `${Math.floor(outs / 3)}.${outs % 3}`;
}

export function formatRate(a: number, b: number): string {
  if (b === 0) return "---";
  return (a / b).toFixed(3).replace(/^0\./, ".");
}

export function formatPer27(a: number, outs: number, digits = 2): string {
  if (outs === 0) return "---";
  return ((a * 27) / outs).toFixed(digits);
}

export function formatTenth(v: number): string {
  if (Math.abs(v) < 0.05) return "0.0";
  return withMinus(v.toFixed(1));
}

export function formatRange([a, b]: RatingRange): string {
  return a === b ? `${a}` : `${a}${EN_DASH}${b}`;
}

export function rangeOf(r: CardRange | null | undefined): RatingRange | undefined {
  return r ? [r.lo, r.hi] : undefined;
}

export function formatOrdinal(n: number): string {
  const hundred = n % 100;
  if (hundred >= 11 && hundred <= 13) return `${n}th`;
  switch (n % 10) {
    case 1:
      return `${n}st`;
    case 2:
      return `${n}nd`;
    case 3:
      return `${n}rd`;
    default:
      return `${n}th`;
  }
}

/** Chance that a cost drawn evenly from the whole numbers lo..hi exceeds `left`. */
export function bustChance([lo, hi]: RatingRange, left: number): number {
  if (lo > left) return 1;
  if (hi <= left) return 0;
  return (hi - left) / (hi - lo + 1);
}

export function bustLabel(p: number): string {
  if (p === 0) return "Safe";
  if (p === 1) return "Busts";
  return `${Math.round(p * 100)}%`;
}
