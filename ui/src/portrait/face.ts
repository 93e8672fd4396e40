import { hashKey, mulberry32, weightedPick, type Draw } from "./faceRandom";

export type HairStyle = "short" | "buzz" | "flow" | "curls" | "locs";
export type Beard = "stubble" | "mustache" | "goatee" | "full";
export type Expression = "neutral" | "smirk" | "grin" | "stoic" | "squint";
export type Gear = "none" | "shades" | "chain" | "flat" | "backward";

/** The features of one face. Reals are in [0, 1) unless their comment says otherwise. */
export interface Face {
  skin: number; // 0-8
  hair: number; // 0-6
  iris: number; // 0-5
  head: number;
  jaw: number;
  chin: number;
  chinWidth: number;
  eyeHeight: number;
  eyeGap: number;
  eyeShape: number;
  browThick: number;
  browTilt: number;
  browArch: number;
  noseWidth: number; // [0.35, 1) for dark skin, [0, 0.8) otherwise
  noseLength: number;
  mouthWidth: number;
  lips: number; // [0.4, 1) for dark skin, [0, 0.7) otherwise
  smile: number;
  build: number;
  brim: number;
  hairStyle: HairStyle;
  sideburns: number;
  beardiness: number;
  beard: Beard;
  eyeBlack: boolean;
  freckles: boolean;
  expression: Expression;
  tilt: number;
  turn: number;
  glint: number;
  gear: Gear;
}

const SKIN_WEIGHTS = [8, 13, 15, 14, 12, 11, 11, 9, 7];
const HAIR_WEIGHTS_DARK = [70, 26, 4, 0, 0, 0, 0];
const HAIR_WEIGHTS_OLIVE = [30, 38, 20, 8, 3, 0, 1];
const HAIR_WEIGHTS_FAIR = [6, 22, 26, 20, 12, 8, 6];
const IRIS_WEIGHTS_DARK = [55, 40, 5, 0, 0, 0];
const IRIS_WEIGHTS_FAIR = [10, 28, 16, 14, 20, 12];
const STYLES_DARK: readonly HairStyle[] = ["short", "buzz", "curls", "locs", "flow"];
const STYLE_WEIGHTS_DARK = [34, 26, 22, 14, 4];
const STYLES_FAIR: readonly HairStyle[] = ["short", "buzz", "flow", "curls"];
const STYLE_WEIGHTS_FAIR = [40, 22, 30, 8];
const BEARDS: readonly Beard[] = ["stubble", "mustache", "goatee", "full"];
const BEARD_WEIGHTS = [50, 10, 20, 20];
const EXPRESSIONS: readonly Expression[] = ["neutral", "smirk", "grin", "stoic", "squint"];
const EXPRESSION_WEIGHTS = [34, 20, 18, 16, 12];
const GEARS: readonly Gear[] = ["none", "shades", "chain", "flat", "backward"];
const GEAR_WEIGHTS = [78, 8, 9, 3, 2];

function pickOf<T>(draw: Draw, values: readonly T[], weights: readonly number[]): T {
  return values[weightedPick(draw, weights)];
}

/**
 * The face of a key. The order of the draws is fixed for good: changing it,
 * or the number of draws, would give every player in every save a new face.
 */
export function faceFromKey(key: string): Face {
  const draw = mulberry32(hashKey(key));
  const skin = weightedPick(draw, SKIN_WEIGHTS);
  const dark = skin >= 5;
  const hair = weightedPick(
    draw,
    dark ? HAIR_WEIGHTS_DARK : skin >= 3 ? HAIR_WEIGHTS_OLIVE : HAIR_WEIGHTS_FAIR,
  );
  const iris = weightedPick(draw, skin >= 3 ? IRIS_WEIGHTS_DARK : IRIS_WEIGHTS_FAIR);
  const hairStyle = dark
    ? pickOf(draw, STYLES_DARK, STYLE_WEIGHTS_DARK)
    : pickOf(draw, STYLES_FAIR, STYLE_WEIGHTS_FAIR);
  const head = draw();
  const jaw = draw();
  const chin = draw();
  const chinWidth = draw();
  const eyeHeight = draw();
  const eyeGap = draw();
  const eyeShape = draw();
  const browThick = draw();
  const browTilt = draw();
  const browArch = draw();
  const noseWidth = dark ? 0.35 + draw() * 0.65 : draw() * 0.8;
  const noseLength = draw();
  const mouthWidth = draw();
  const lips = dark ? 0.4 + draw() * 0.6 : draw() * 0.7;
  const smile = draw();
  const build = draw();
  const brim = draw();
  const sideburns = draw();
  const beardiness = draw();
  const beard = pickOf(draw, BEARDS, BEARD_WEIGHTS);
  const eyeBlack = draw() < 0.12;
  // Freckles draw only on fair skin; elsewhere the stream moves on one value less.
  const freckles = skin <= 2 ? draw() < 0.14 : false;
  const expression = pickOf(draw, EXPRESSIONS, EXPRESSION_WEIGHTS);
  const tilt = draw();
  const turn = draw();
  const glint = draw();
  const gear = pickOf(draw, GEARS, GEAR_WEIGHTS);
  return {
    skin, hair, iris, head, jaw, chin, chinWidth, eyeHeight, eyeGap, eyeShape,
    browThick, browTilt, browArch, noseWidth, noseLength, mouthWidth, lips, smile,
    build, brim, hairStyle, sideburns, beardiness, beard, eyeBlack, freckles,
    expression, tilt, turn, glint, gear,
  };
}

/** Beardiness below which facial hair shows, by class-year index 0-4. */
const BEARD_THRESHOLDS = [0.06, 0.1, 0.18, 0.28, 0.38];

/** A class-year index made safe to draw with: a whole number 0-4, 2 when unreadable. */
export function portraitYear(year: number): number {
  return Number.isFinite(year) ? Math.min(4, Math.max(0, Math.round(year))) : 2;
}

/** The facial hair drawn at this class year, or null for clean-shaven. */
export function shownBeard(face: Face, year: number): Beard | null {
  const threshold = BEARD_THRESHOLDS[portraitYear(year)];
  return face.beardiness < threshold ? face.beard : null;
}
