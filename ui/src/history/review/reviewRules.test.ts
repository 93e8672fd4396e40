import { describe, expect, it } from "vitest";
import { season } from "../testSeasons";
import { filterSeasons, mandateMet, noFilters, prestigeMovers, rankTone, reviewOrder } from "./reviewRules";

describe("review order", () => {
  it("puts the deeper run first, then the better RPI, unranked after ranked, then the school name", () => {
    const rows = [
      season({ program_id: 1, school: "Zeta", finish: "cws", rpi_rank: null }),
      season({ program_id: 2, school: "Beta", finish: "cws", rpi_rank: 9 }),
      season({ program_id: 3, school: "Alpha", finish: "cws", rpi_rank: null }),
      season({ program_id: 4, school: "Gamma", finish: "cws", rpi_rank: 4 }),
      season({ program_id: 5, school: "Delta", finish: "champion", rpi_rank: 30 }),
      season({ program_id: 6, school: "Eta", finish: "none", rpi_rank: 1 }),
    ];
    expect([...rows].sort(reviewOrder).map((r) => r.program_id)).toEqual([5, 4, 2, 3, 1, 6]);
  });
});

describe("prestige movers", () => {
  it("lists at most three each way, largest first, ties in the given order, unchanged programs in neither", () => {
    const rows = [
      season({ program_id: 1, prestige_before: 50, prestige_after: 53 }),
      season({ program_id: 2, prestige_before: 50, prestige_after: 50 }),
      season({ program_id: 3, prestige_before: 50, prestige_after: 55 }),
      season({ program_id: 4, prestige_before: 50, prestige_after: 53 }),
      season({ program_id: 5, prestige_before: 50, prestige_after: 51 }),
      season({ program_id: 6, prestige_before: 50, prestige_after: 46 }),
    ];
    const { gains, drops } = prestigeMovers(rows);
    expect(gains.map((r) => r.program_id)).toEqual([3, 1, 4]);
    expect(drops.map((r) => r.program_id)).toEqual([6]);
  });
});

describe("season filters", () => {
  const rows = [
    season({ program_id: 1, school: "Old State", conference: "MAG", finish: "champion" }),
    season({ program_id: 2, school: "New Tech", conference: "MAG", finish: "regional" }),
    season({ program_id: 3, school: "Stateline College", conference: "SUN", finish: "conference" }),
    season({ program_id: 4, school: "Far College", conference: "SUN", finish: "cws" }),
    season({ program_id: 5, school: "Bay", conference: "SUN", finish: "none" }),
  ];
  it.each([
    [{ search: "  state " }, [1, 3]],
    [{ conference: "SUN" }, [3, 4, 5]],
    [{ finish: "postseason" }, [1, 2, 4]],
    [{ finish: "omaha" }, [1, 4]],
    [{ finish: "none" }, [5]],
    [{ finish: "regional" }, [2]],
    [{ conference: "SUN", finish: "omaha", search: "far" }, [4]],
    [{ conference: "MAG", search: "far" }, []],
  ] as const)("keeps %j", (f, ids) => {
    expect(filterSeasons(rows, { ...noFilters, ...f }).map((r) => r.program_id)).toEqual(ids);
  });
});

describe("mandate", () => {
  it.each([
    ["omaha", "cws", null, true],
    ["omaha", "super", 3, false],
    ["super", "super", null, true],
    ["super", "regional", 10, false],
    ["tournament", "regional", null, true],
    ["tournament", "conference", 20, false],
    ["rpi", "none", 25, true],
    ["rpi", "none", 26, false],
    ["rpi", "champion", null, false],
  ] as const)("a %s goal with %s and RPI %s is met: %s", (kind, finish, rpi, met) => {
    expect(mandateMet({ goal: { kind, rpi: 25 }, finish, rpi })).toBe(met);
  });
});

describe("rank colour", () => {
  it("marks the top quarter good and the bottom quarter bad", () => {
    expect([1, 2, 3, 4, 9, 10, 11, 12].map((r) => rankTone(r, 12))).toEqual([
      "good", "good", "good", undefined, undefined, "bad", "bad", "bad",
    ]);
    expect([1, 2, 3, 4, 5].map((r) => rankTone(r, 5))).toEqual(["good", "good", undefined, "bad", "bad"]);
    expect(rankTone(null, 12)).toBeUndefined();
  });
});
