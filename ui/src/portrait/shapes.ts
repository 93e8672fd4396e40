// The portrait's outlines, as path text in drawing units. Left-hand shapes are
// mirrored by the layers where the drawing asks for a pair.
import { mirrorCompletion, pt, smoothPath, type Pt } from "./curves";
import type { Measures } from "./measures";

const clamp01 = (v: number) => Math.min(1, Math.max(0, v));

export function faceOutline(m: Measures): string {
  const { w, J, F, C, youth, t } = m;
  const half: Pt[] = [
    [100, 58],
    [100 - 0.86 * w, 62],
    [100 - w, 78],
    [100 - w + 0.5, 100],
    [100 - (w + J) / 2 - 1.5 - 1.8 * youth, 119],
    [100 - J, 133],
    [100 - F, C - 4],
    [100, C],
  ];
  // The turn moves only the lower face; the cranium stays under the cap.
  const turned = mirrorCompletion(half).map(
    ([x, y]): Pt => [x + 0.6 * t * clamp01((y - 95) / 55), y],
  );
  return smoothPath(turned, true);
}

export function neck({ N }: Measures): string {
  const l = (v: number) => 100 - N + v;
  const r = (v: number) => 100 + N - v;
  return (
    `M${pt(l(0), 112)}C${pt(l(0), 134)} ${pt(l(0.8), 146)} ${pt(l(-1), 152)}` +
    `Q${pt(l(-4), 157)} ${pt(l(-13), 159.5)}L${pt(l(-13), 190)}L${pt(r(-13), 190)}` +
    `L${pt(r(-13), 159.5)}Q${pt(r(-4), 157)} ${pt(r(-1), 152)}` +
    `C${pt(r(0.8), 146)} ${pt(r(0), 134)} ${pt(r(0), 112)}Z`
  );
}

export function collar({ N }: Measures): string {
  return (
    `M${pt(100 - N - 14, 210)}L${pt(100 - N - 14, 158)}L${pt(100 - N - 1, 158)}` +
    `Q100 169 ${pt(100 + N + 1, 158)}L${pt(100 + N + 14, 158)}L${pt(100 + N + 14, 210)}Z`
  );
}

export function collarEdge({ N }: Measures): string {
  return `M${pt(100 - N - 1, 158)}Q100 169 ${pt(100 + N + 1, 158)}`;
}

export function jersey({ N, S }: Measures): string {
  return (
    `M${pt(100 - S - 14, 210)}L${pt(100 - S - 12, 190)}` +
    `C${pt(100 - S - 6, 172)} ${pt(100 - S + 22, 163)} ${pt(100 - N - 13, 160)}` +
    `L100 187L${pt(100 + N + 13, 160)}` +
    `C${pt(100 + S - 22, 163)} ${pt(100 + S + 6, 172)} ${pt(100 + S + 12, 190)}` +
    `L${pt(100 + S + 14, 210)}Z`
  );
}

export function vNeck({ N }: Measures, extra: number): string {
  return `M${pt(100 - N - extra, 160.5)}L100 187L${pt(100 + N + extra, 160.5)}`;
}

export function crown({ W }: Measures): string {
  return (
    `M${pt(100 - W, 86)}C${pt(100 - W - 1, 59)} ${pt(100 - 0.6 * W, 47)} 100 47` +
    `C${pt(100 + 0.6 * W, 47)} ${pt(100 + W + 1, 59)} ${pt(100 + W, 86)}Z`
  );
}

/** Hair showing at both temples under the cap; d is 4 for `short`, 2 for `buzz`. */
export function templeHair({ w, W }: Measures, d: number): string {
  let out = "";
  for (const s of [-1, 1]) {
    const x = (v: number) => 100 + s * v;
    out +=
      `M${pt(x(W - 1), 80)}Q${pt(x(w + d + 0.5), 83)} ${pt(x(w + d - 0.5), 90)}` +
      `Q${pt(x(w + 1), 95)} ${pt(x(w - 3), 92)}L${pt(x(w - 3), 80)}Z`;
  }
  return out;
}

/** The left sideburn reaching down to y `depth`. */
export function sideburn({ w }: Measures, depth: number): string {
  const x = (v: number) => 100 - w + v;
  return (
    `M${pt(x(-1.5), 79)}L${pt(x(6.5), 79)}C${pt(x(6.2), 88)} ${pt(x(4.6), depth - 5)} ${pt(x(3), depth)}` +
    `Q${pt(x(1.2), depth + 1.6)} ${pt(x(-1.5), depth)}Z`
  );
}

/** Shadow on the right cheek; k moves its edge from the cheekbone towards the rim. */
export function cheekShadow({ w, J, F, C }: Measures, k: number): string {
  const mid = (w + J) / 2;
  const rows: [number, number, number][] = [
    [0.56 * w, 0.86 * w, 40],
    [0.6 * w, w, 80],
    [0.64 * w, w, 102],
    [0.76 * mid, mid + 1.5, 119],
    [0.66 * J, J, 133],
    [0.6 * F, F, C - 3],
    [0.3 * F, 0.6 * F, C + 8],
  ];
  const line = smoothPath(
    rows.map(([a, b, y]): Pt => [100 + a + (b - a) * k, y]),
    false,
  );
  return `${line}L200 200L200 40Z`;
}

export function beardArea({ w, K, Q, M, t }: Measures): string {
  const half: Pt[] = [
    [100, Q + 3],
    [100 - 0.55 * K, Q + 1.5],
    [100 - K - 4, M - 5],
    [100 - w + 3, 116],
    [100 - w - 4, 96],
    [100 - w - 14, 190],
    [100, 196],
  ];
  return smoothPath(
    mirrorCompletion(half).map(([x, y]): Pt => [x + t, y]),
    true,
  );
}

export function moustache({ K, Q, M }: Measures): string {
  return (
    `M${pt(100 - K - 1.5, M + 0.5)}Q${pt(100 - 0.7 * K, Q + 2)} ${pt(100, Q + 3.2)}` +
    `Q${pt(100 + 0.7 * K, Q + 2)} ${pt(100 + K + 1.5, M + 0.5)}` +
    `Q${pt(100, M - 2.6)} ${pt(100 - K - 1.5, M + 0.5)}Z`
  );
}

export function goatee({ K, M, C }: Measures): string {
  return (
    `M${pt(100 - 0.6 * K, M + 3)}Q${pt(100 - 0.75 * K, C - 1)} ${pt(100, C + 1.5)}` +
    `Q${pt(100 + 0.75 * K, C - 1)} ${pt(100 + 0.6 * K, M + 3)}` +
    `Q${pt(100, M + 5.5)} ${pt(100 - 0.6 * K, M + 3)}Z`
  );
}

/** Heights of the left eye's upper and lower lids, narrowed by the expression's squeeze. */
export function eyeLids({ h, squeeze }: Measures): { top: number; bottom: number } {
  return { top: 2.1 * h * (1 - 0.3 * squeeze), bottom: 1.35 * h * (1 - 0.75 * squeeze) };
}

export function eyeShape(m: Measures): string {
  const { X, E, u } = m;
  const { top, bottom } = eyeLids(m);
  return (
    `M${pt(X - u, E + 0.4)}Q${pt(X - 0.5, E - top)} ${pt(X + u, E - 0.3)}` +
    `Q${pt(X + 0.5, E + bottom)} ${pt(X - u, E + 0.4)}Z`
  );
}
