import { describe, expect, it } from "vitest";
import { faceFromKey, type Expression, type Face } from "./face";
import { measure } from "./measures";

/** A face whose every real feature is at the middle of its range. */
function middling(overrides: Partial<Face> = {}): Face {
  const base = faceFromKey("0|Mid Face|Nowhere, KS");
  const reals = Object.fromEntries(
    Object.entries(base).map(([k, v]) => [k, typeof v === "number" && !Number.isInteger(v) ? 0.5 : v]),
  );
  return { ...base, ...reals, expression: "neutral", gear: "none", ...overrides } as Face;
}

describe("portrait measures", () => {
  it("works out a middling sophomore's proportions", () => {
    const m = measure(middling(), 2);
    const expected = {
      youth: 0.6, w: 35.5, J: 25, F: 9, C: 150.1, N: 22.3, S: 90, W: 41.5, B: 5.75, Y: 88.9,
      tiltDeg: 0, t: 0, E: 106.75, X: 85.5, u: 6.25, h: 3.2, browY: 97.65, Q: 123.5, R: 6.75,
      M: 135, K: 10, squeeze: 0, liftL: 0.24, liftR: 0.24,
    };
    for (const [k, v] of Object.entries(expected)) expect(m[k as keyof typeof m], k).toBeCloseTo(v, 9);
  });

  it("keeps the mouth 12 above a short chin", () => {
    // A recruit with no chin: C = 145 - 2 = 143, so the mouth sits at 131 rather than 135.
    expect(measure(middling({ chin: 0 }), 0)).toMatchObject({ C: 143, M: 131 });
  });

  it("puts a backward cap's shadow lower on the forehead", () => {
    expect(measure(middling({ gear: "backward" }), 2).Y).toBe(88);
  });

  it.each<[Expression, number, [number, number], number, number]>([
    ["grin", 0.5, [2.4, 2.4], 0.25, -0.6],
    ["smirk", 0.6, [1.9, 0.1], 0, 0],
    ["smirk", 0.4, [0.1, 1.9], 0, 0],
    ["stoic", 0.5, [-0.2, -0.2], 0, 1],
    ["neutral", 1, [1.04, 1.04], 0, 0],
    ["neutral", 0, [-0.25, -0.25], 0, 0],
    ["squint", 0.5, [0.24, 0.24], 0.32, 1],
  ])("shapes a %s with smile %d", (expression, smile, lifts, squeeze, browDrop) => {
    const m = measure(middling({ expression, smile }), 2);
    expect(m.liftL).toBeCloseTo(lifts[0], 9);
    expect(m.liftR).toBeCloseTo(lifts[1], 9);
    expect(m.squeeze).toBe(squeeze);
    expect(m.browY).toBeCloseTo(97.65 + browDrop, 9);
  });

  it("draws an out-of-range class year as the nearest one", () => {
    expect(measure(middling(), 9)).toEqual(measure(middling(), 4));
    expect(measure(middling(), Number.NaN)).toEqual(measure(middling(), 2));
  });
});
