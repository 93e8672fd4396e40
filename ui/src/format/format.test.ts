import { describe, expect, it } from "vitest";
import {
  bustChance,
  bustLabel,
  formatInnings,
  formatMoney,
  formatOrdinal,
  formatPair,
  formatPer27,
  formatRange,
  formatRate,
  formatSigned,
  formatTenth,
  gradeClass,
  heatBand,
  rangeOf,
} from "./format";

describe("heat bands and grades", () => {
  it.each([
    [80, "h80"],
    [79.9, "h70"],
    [70, "h70"],
    [60, "h60"],
    [55, "h50"],
    [40, "h40"],
    [30, "h30"],
    [29, "h20"],
    [-5, "h20"],
  ])("heatBand(%s) is %s", (v, band) => expect(heatBand(v)).toBe(band));

  it("grade class is g plus the upper-cased first letter", () => {
    expect(["A+", "b-", "C", "D-"].map(gradeClass)).toEqual(["gA", "gB", "gC", "gD"]);
  });
});

describe("signs use the typographic minus", () => {
  it.each([
    [-3, 0, "\u22123"],
    [3, 0, "+3"],
    [0, 0, "0"],
    [0.4, 0, "+0"],
    [-1.25, 1, "\u22121.3"],
    [2.5, 2, "+2.50"],
  ])("formatSigned(%s, %s) is %s", (v, digits, text) => expect(formatSigned(v, digits)).toBe(text));

  it("never writes a hyphen for a negative", () => {
    expect(formatSigned(-7)).not.toContain("-");
    expect(formatMoney(-5000)).not.toContain("-");
    expect(formatTenth(-2.34)).toBe("\u22122.3");
  });

  it("writes tiny tenths as 0.0, never negative zero", () => {
    expect(formatTenth(-0.04)).toBe("0.0");
    expect(formatTenth(0.049)).toBe("0.0");
    expect(formatTenth(0.05)).toBe("0.1");
  });
});

describe("money", () => {
  it.each([
    [1_234_567, {}, "$1.23M"],
    [12_345_678, {}, "$12.3M"],
    [999_600, {}, "$1000K"],
    [1_000_000, {}, "$1.00M"],
    [-5_000, {}, "\u2212$5K"],
    [250, { sign: true }, "+$250"],
    [0, { sign: true }, "$0"],
    [-2_500_000, { sign: true }, "\u2212$2.50M"],
    [999.6, {}, "$1000"],
  ])("formatMoney(%s, %o) is %s", (v, options, text) => expect(formatMoney(v, options)).toBe(text));
});

describe("records, innings and rates", () => {
  it("joins records and ranges with an en dash", () => {
    expect(formatPair(12, 5)).toBe("12\u20135");
    expect(formatRange([45, 49])).toBe("45\u201349");
    expect(formatRange([50, 50])).toBe("50");
    expect(rangeOf({ lo: 2, hi: 4 })).toEqual([2, 4]);
    expect(rangeOf(null)).toBeUndefined();
  });

  it.each([
    [0, "0.0"],
    [20, "6.2"],
    [27, "9.0"],
  ])("formatInnings(%s) is %s", (outs, text) => expect(formatInnings(outs)).toBe(text));

  it("writes rates with dashes for an empty denominator", () => {
    expect(formatRate(1, 3)).toBe(".333");
    expect(formatRate(3, 3)).toBe("1.000");
    expect(formatRate(2, 0)).toBe("---");
    expect(formatPer27(3, 0)).toBe("---");
    expect(formatPer27(2, 27)).toBe("2.00");
    expect(formatPer27(5, 81, 1)).toBe("1.7");
  });

  it("writes ordinals", () => {
    expect([1, 2, 3, 4, 11, 12, 13, 21, 101, 111, 112].map(formatOrdinal)).toEqual([
      "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "101st", "111th", "112th",
    ]);
  });
});

describe("pitch bust chance", () => {
  it("is the share of costs above what is left", () => {
    expect(bustChance([2, 4], 3)).toBeCloseTo(1 / 3);
    expect(bustChance([2, 4], 4)).toBe(0);
    expect(bustChance([5, 6], 4)).toBe(1);
    expect([0, 1, 1 / 3].map(bustLabel)).toEqual(["Safe", "Busts", "33%"]);
  });
});
