// The seeded randomness behind portraits: a 32-bit FNV-1a hash of the key and a
// Mulberry32 stream seeded with it. Both work on unsigned 32-bit integers, so the
// same key gives the same face in every browser.

const FNV_OFFSET = 2166136261;
const FNV_PRIME = 16777619;
const MULBERRY_STEP = 0x6d2b79f5;
const TWO_POW_32 = 4294967296;

/** FNV-1a over the UTF-16 code units of the text. */
export function hashKey(key: string): number {
  let h = FNV_OFFSET;
  for (let i = 0; i < key.length; i++) {
    h ^= key.charCodeAt(i);
    h = Math.imul(h, FNV_PRIME) >>> 0;
  }
  return h >>> 0;
}

export type Draw = () => number;

/** A stream of reals in [0, 1); each call consumes one value. */
export function mulberry32(seed: number): Draw {
  let s = seed >>> 0;
  return () => {
    s = (s + MULBERRY_STEP) >>> 0;
    let z = Math.imul(s ^ (s >>> 15), s | 1);
    z = (z + Math.imul(z ^ (z >>> 7), z | 61)) ^ z;
    return ((z ^ (z >>> 14)) >>> 0) / TWO_POW_32;
  };
}

/** Index picked in proportion to the weights, consuming one draw. */
export function weightedPick(draw: Draw, weights: readonly number[]): number {
  let total = 0;
  for (const w of weights) total += w;
  let r = draw() * total;
  for (let i = 0; i < weights.length; i++) {
    r -= weights[i];
    if (r < 0) return i;
  }
  // Rounding can leave r at exactly zero after the last weight.
  return weights.length - 1;
}
