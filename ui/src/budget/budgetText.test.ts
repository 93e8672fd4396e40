import { describe, expect, it } from "vitest";
import { axisMoney, axisStep, axisTicks, reservesAfterSliders } from "./budgetView";
import { conditionBadge, effectText, nextText, nowNotes, nowText } from "./facilityText";
import { books, budgetView, facility } from "./testBudget";

describe("the chart's money axis", () => {
  it.each([
    [350_000, 100_000],
    [400_000, 100_000],
    [400_001, 250_000],
    [3_900_000, 1_000_000],
    [9_000_000, 2_500_000],
    [190_000_000, 50_000_000],
    [250_000_000, 100_000_000],
  ])("a largest value of %i steps by %i", (largest, step) => {
    expect(axisStep(largest)).toBe(step);
  });

  it("spans both sides of zero in whole steps and labels them short", () => {
    // 2.1M would take more than four steps of 500K, so the step is 1M.
    expect(axisTicks(-1_600_000, 2_100_000)).toEqual([-2_000_000, -1_000_000, 0, 1_000_000, 2_000_000, 3_000_000]);
    expect(axisTicks(0, 350_000)).toEqual([0, 100_000, 200_000, 300_000, 400_000]);
    expect([0, 250_000, 1_000_000, 2_500_000, -1_500_000].map(axisMoney)).toEqual(["$0", "$250K", "$1M", "$2.5M", "\u2212$1.5M"]);
  });
});

describe("reserves after the sliders", () => {
  it("charge only what the sliders add to the books' allocations", () => {
    const view = budgetView({ reserves: 500_000, current: books(2027, { development: 100_000, recruiting: 50_000 }) });
    expect(reservesAfterSliders(view, 100_000, 50_000)).toBe(500_000);
    expect(reservesAfterSliders(view, 300_000, 400_000)).toBe(-50_000);
    expect(reservesAfterSliders(budgetView({ current: null, reserves: 7 }), 999, 999)).toBe(7);
  });
});

describe("facility texts", () => {
  it.each([
    ["indoor", 0.84, "Hitters \u221216% growth"],
    ["indoor", 1.08, "Hitters +8% growth"],
    ["dev_center", 1.0, "Pitchers standard growth"],
  ] as const)("%s growth %f reads %s", (kind, growth, text) => {
    expect(effectText(kind, { growth, appeal: null, ticket: null })).toBe(text);
  });

  it("shows seats, else an effect of a built facility, else a dash", () => {
    expect(nowText(facility("stadium", { level: 0, capacity: 1_500 }))).toBe("1,500 seats");
    expect(nowText(facility("indoor", { level: 0, effect: { growth: 0.84, appeal: null, ticket: null } }))).toBe("Hitters \u221216% growth");
    expect(nowText(facility("clubhouse", { level: 0, effect: { growth: null, appeal: 0, ticket: null } }))).toBe("\u2014");
    expect(nowText(facility("field", { level: 2, effect: { growth: null, appeal: null, ticket: 2.5 } }))).toBe("+$2.50 a ticket");
  });

  it("notes crowds turned away, payback and the coming loss of a level", () => {
    const stadium = facility("stadium", {
      level: 3,
      capacity: 5_000,
      earned: 40_000,
      payback: { cost: 2_500_000, returned: -10_000, paid_year: null },
      decay_year: 2030,
    });
    expect(nowNotes(stadium, books(2027, { fans: 1_500, demand: 1_600 }))).toEqual([
      { text: "1,500 a game" },
      { text: "100 turned away" },
      { text: "$40K last season" },
      { text: "$0 of $2.50M back" },
      { text: "Level 2 in 2030", bad: true },
    ]);
  });

  it.each([
    ["no crowd figures, so its seats", { new_fans: null, capacity: 4_000 }, "4,000 seats"],
    ["no one to sell to", { new_fans: 0, capacity: 4_000 }, "No new seats would sell at today's crowds"],
    ["one season's payback", { new_fans: 1_200, payback_seasons: 1 }, "Sells 1,200 more a game · pays back in 1 season"],
    ["five seasons' payback", { new_fans: 300, payback_seasons: 5 }, "Sells 300 more a game · pays back in 5 seasons"],
  ])("a next stadium level with %s", (_, next, text) => {
    const base = { level: 2, cost: 2_500_000, ready_year: 2028, upkeep: 100_000, capacity: null, effect: { growth: null, appeal: null, ticket: null }, new_fans: null, gain: null, payback_seasons: null };
    expect(nextText(facility("stadium", { next: { ...base, ...next } }))).toBe(text);
  });

  it("badges new, dated and worn facilities by what their condition does", () => {
    expect(conditionBadge(facility("stadium", { condition: "new" }))).toEqual({ label: "New", tip: "Draws 10% bigger crowds" });
    expect(conditionBadge(facility("clubhouse", { condition: "worn", effective: 1 }))).toEqual({ label: "Worn", tip: "Plays at level 1" });
    expect(conditionBadge(facility("indoor", { condition: "good" }))).toBeNull();
    expect(conditionBadge(facility("indoor", { level: 0, condition: "worn" }))).toBeNull();
  });
});
