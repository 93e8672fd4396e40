import { describe, expect, it } from "vitest";
import { atLeast, formatOddsLine, winCurve } from "./odds";

describe("formatOddsLine", () => {
  it.each([
    [0, "OTB"],
    [0.5, "EVEN"],
    [0.75, "\u2212300"],
    [0.25, "+300"],
    [0.02, "+4900"],
    [0.01, "+10000"],
    [0.999, "\u221210000"],
    [0.0001, "+50000"],
    [0.505, "EVEN"],
    [0.52, "\u2212110"],
    [0.6, "\u2212150"],
  ])("%s reads %s", (p, text) => {
    expect(formatOddsLine(p)).toBe(text);
  });
});

describe("winCurve", () => {
  it("keeps a spread of two for a tight projection and clips the range at the counts", () => {
    const counts = Array.from({ length: 57 }, (_, n) => (n === 30 ? 1000 : 0));
    const c = winCurve(counts, 30, null);
    expect(c.spread).toBe(2);
    expect([c.lo, c.hi]).toEqual([24, 36]);
    expect([c.likelyLo, c.likelyHi]).toEqual([28, 32]);
  });

  it("widens the range to show last season's wins and stops at zero", () => {
    const counts = Array.from({ length: 57 }, (_, n) => (n === 3 ? 10 : 0));
    const c = winCurve(counts, 3, 20);
    expect(c.lo).toBe(0);
    expect(c.hi).toBe(22);
  });

  it("gives about half the chance at the mean and nearly all well below it", () => {
    const c = winCurve([0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], 10, null);
    expect(atLeast(c, 10)).toBeGreaterThan(0.55);
    expect(atLeast(c, 10)).toBeLessThan(0.65);
    expect(atLeast(c, 2)).toBeGreaterThan(0.999);
  });
});
