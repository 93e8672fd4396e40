import { portraitYear, shownBeard, type Beard, type Face } from "./face";

/** The face's proportions in drawing units (x 0-200, centre line at 100), for one class year. */
export interface Measures {
  youth: number; // P
  w: number; // head half-width
  J: number; // jaw half-width
  F: number; // chin half-width
  C: number; // chin y
  N: number; // neck half-width
  S: number; // shoulder half-width
  W: number; // crown half-width
  B: number; // brim depth
  Y: number; // cap shadow y
  tiltDeg: number;
  t: number; // turn
  E: number; // eye y
  X: number; // left eye centre x
  u: number; // eye half-width
  h: number; // eye height
  browY: number;
  Q: number; // nose y
  R: number; // nose half-width
  M: number; // mouth y
  K: number; // mouth half-width
  squeeze: number;
  browTiltExtra: number;
  liftL: number;
  liftR: number;
  beard: Beard | null;
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

interface Cues {
  squeeze: number;
  browDrop: number;
  browTiltExtra: number;
  lifts: [number, number];
}

function expressionCues(face: Face): Cues {
  // A squint moves only the eyes and brows, so its mouth is the neutral one.
  const calm = clamp(1.6 * (face.smile - 0.35), -0.25, 1.1);
  switch (face.expression) {
    case "squint":
      return { squeeze: 0.32, browDrop: 1, browTiltExtra: 0.9, lifts: [calm, calm] };
    case "grin":
      return { squeeze: 0.25, browDrop: -0.6, browTiltExtra: 0, lifts: [2.4, 2.4] };
    case "stoic":
      return { squeeze: 0, browDrop: 1, browTiltExtra: 0.5, lifts: [-0.2, -0.2] };
    case "smirk":
      return { squeeze: 0, browDrop: 0, browTiltExtra: 0, lifts: face.smile > 0.5 ? [1.9, 0.1] : [0.1, 1.9] };
    case "neutral":
      return { squeeze: 0, browDrop: 0, browTiltExtra: 0, lifts: [calm, calm] };
  }
}

export function measure(face: Face, classYear: number): Measures {
  const year = portraitYear(classYear);
  const cues = expressionCues(face);
  const w = 31 + 9 * face.head;
  const J = 19 + 12 * face.jaw + 4 * (face.build - 0.5);
  const C = 145 + 11 * face.chin + 0.8 * (year - 2.5);
  const B = face.gear === "flat" ? 1.2 : 4 + 3.5 * face.brim;
  const E = 105 + 3.5 * face.eyeHeight;
  const Q = 121 + 5 * face.noseLength;
  return {
    youth: (5 - year) / 5,
    w,
    J,
    F: 5 + 8 * face.chinWidth,
    C,
    N: 0.6 * J + 4 + 5 * face.build + 0.4 * year,
    S: 84 + 12 * face.build,
    W: w + 6,
    B,
    Y: face.gear === "backward" ? 88 : 82 + 1.2 * B,
    tiltDeg: 9 * (face.tilt - 0.5),
    t: 6 * (face.turn - 0.5),
    E,
    X: 100 - (12.5 + 4 * face.eyeGap),
    u: 5.6 + 1.3 * face.eyeShape,
    h: 2.4 + 1.6 * (1 - face.eyeShape),
    browY: E - 8.5 - 1.2 * face.browArch + cues.browDrop,
    Q,
    R: 4.5 + 4.5 * face.noseWidth,
    M: Math.min(Q + 11.5, C - 12),
    K: 7.5 + 5 * face.mouthWidth,
    squeeze: cues.squeeze,
    browTiltExtra: cues.browTiltExtra,
    liftL: cues.lifts[0],
    liftR: cues.lifts[1],
    beard: shownBeard(face, year),
  };
}
