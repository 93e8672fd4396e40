// Fixed points of the field drawing, on its 120 × 108 grid (x right, y down).
import type { HitterPosition } from "./gameView";

export interface Point {
  x: number;
  y: number;
}

export const FIELD_W = 120;
export const FIELD_H = 108;

const at = (x: number, y: number): Point => ({ x, y });

export const HOME = at(60, 88);
export const MOUND = at(60, 67);
/** First, second and third base: where throws go and what lights up. */
export const BASES: readonly [Point, Point, Point] = [at(82, 66), at(60, 44), at(38, 66)];
/** Where a runner stands on first, second and third. */
export const RUNNER_SPOTS: readonly [Point, Point, Point] = [at(94, 73), at(60, 35), at(26, 73)];
export const BOX_LEFT = at(79, 90);
export const BOX_RIGHT = at(41, 90);
export const BACKSTOP = at(60, 107);
export const ERROR_ROLL = at(104, 74);
export const BUNT_SPOT = at(58, 80);

export const FIELDERS: Readonly<Record<Exclude<HitterPosition, "DH">, Point>> = {
  C: at(60, 101),
  "1B": at(80, 57),
  "2B": at(74, 46),
  SS: at(46, 46),
  "3B": at(40, 57),
  LF: at(22, 30),
  CF: at(60, 19),
  RF: at(98, 30),
};

/** Where a single, a double and a triple land, by the zone the ball went to. */
export const HIT_SPOTS: Readonly<Record<Exclude<HitterPosition, "C" | "DH">, readonly [Point, Point, Point]>> = {
  LF: [at(26, 38), at(18, 26), at(10, 26)],
  CF: [at(60, 30), at(50, 13), at(68, 10)],
  RF: [at(94, 38), at(102, 26), at(110, 26)],
  "1B": [at(92, 58), at(108, 34), at(113, 27)],
  "2B": [at(77, 44), at(80, 26), at(76, 15)],
  SS: [at(43, 44), at(40, 26), at(44, 15)],
  "3B": [at(28, 58), at(12, 34), at(7, 27)],
};

export type HomeRunDirection = "LF" | "CF" | "RF";

export const HOME_RUN_EXITS: Readonly<Record<HomeRunDirection, Point>> = {
  LF: at(15, 8),
  CF: at(60, -4),
  RF: at(105, 8),
};

/** A box, a base or home as a point, for the chips of the batter and the runners. */
export function spotPoint(spot: number, batterLeft: boolean): Point {
  if (spot === 0) return batterLeft ? BOX_LEFT : BOX_RIGHT;
  if (spot >= 1 && spot <= 3) return RUNNER_SPOTS[spot - 1]!;
  return HOME;
}
