// Path text helpers for the portrait's drawing space.

export type Pt = readonly [number, number];

/** A coordinate rounded to hundredths, without trailing zeros. */
export function n(v: number): string {
  return String(Math.round(v * 100) / 100);
}

/** "x y" for a path. */
export function pt(x: number, y: number): string {
  return `${n(x)} ${n(y)}`;
}

function d1(v: number): string {
  return (Math.round(v * 10) / 10).toFixed(1);
}

/** Reflection about the centre line x = 100. */
export const MIRROR = "matrix(-1 0 0 1 200 0)";

/**
 * One cubic per segment through the points (Catmull-Rom with tension 1/6).
 * A closed curve wraps around; an open one repeats its end points.
 */
export function smoothPath(points: readonly Pt[], closed: boolean): string {
  const count = points.length;
  if (count === 0) return "";
  const at = (i: number): Pt =>
    closed ? points[((i % count) + count) % count] : points[Math.min(count - 1, Math.max(0, i))];
  const parts = [`M${d1(points[0][0])} ${d1(points[0][1])}`];
  const segments = closed ? count : count - 1;
  for (let i = 0; i < segments; i++) {
    const p0 = at(i - 1);
    const p1 = at(i);
    const p2 = at(i + 1);
    const p3 = at(i + 2);
    const c1x = p1[0] + (p2[0] - p0[0]) / 6;
    const c1y = p1[1] + (p2[1] - p0[1]) / 6;
    const c2x = p2[0] - (p3[0] - p1[0]) / 6;
    const c2y = p2[1] - (p3[1] - p1[1]) / 6;
    parts.push(`C${d1(c1x)} ${d1(c1y)} ${d1(c2x)} ${d1(c2y)} ${d1(p2[0])} ${d1(p2[1])}`);
  }
  if (closed) parts.push("Z");
  return parts.join("");
}

/** A left half-outline followed by the mirror images of its inner points, back to front. */
export function mirrorCompletion(half: readonly Pt[]): Pt[] {
  const out: Pt[] = [...half];
  for (let i = half.length - 2; i >= 1; i--) out.push([200 - half[i][0], half[i][1]]);
  return out;
}

/** A closed polygon whose edges bulge outwards from its centroid, for curly hair. */
export function bumpyPath(points: readonly Pt[], bulge: number): string {
  const count = points.length;
  if (count === 0) return "";
  let cx = 0;
  let cy = 0;
  for (const [x, y] of points) {
    cx += x;
    cy += y;
  }
  cx /= count;
  cy /= count;
  const parts = [`M${pt(points[0][0], points[0][1])}`];
  for (let i = 0; i < count; i++) {
    const a = points[i];
    const b = points[(i + 1) % count];
    const mx = (a[0] + b[0]) / 2;
    const my = (a[1] + b[1]) / 2;
    const len = Math.hypot(mx - cx, my - cy) || 1;
    parts.push(`Q${pt(mx + ((mx - cx) / len) * bulge, my + ((my - cy) / len) * bulge)} ${pt(b[0], b[1])}`);
  }
  parts.push("Z");
  return parts.join("");
}
