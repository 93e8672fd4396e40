import { describe, expect, it } from "vitest";
import { gradeValue, positionOrder } from "./players";

describe("player orders", () => {
  it.each([
    ["A+", 12],
    ["A", 11],
    ["B-", 7],
    ["C", 5],
    ["D-", 1],
    [null, 0],
  ])("grade %s sorts as %i", (grade, value) => expect(gradeValue(grade)).toBe(value));

  it("orders positions catcher to designated hitter, then the pitchers, an unknown code last", () => {
    expect(["RP", "C", "XX", "DH", "SS", "SP"].sort((a, b) => positionOrder(a) - positionOrder(b))).toEqual([
      "C",
      "SS",
      "DH",
      "SP",
      "RP",
      "XX",
    ]);
  });
});
