import { describe, expect, it } from "vitest";
import { firingText, goalLabel, rankBar, rankPlace, rankRows, rankValue, trackPosition, type TeamRank } from "./homeExtras";

const entry = (key: string, kind: string, value: number, national: number | null, teams = 10): TeamRank => ({
  key,
  label: key.toUpperCase(),
  title: `${key} title`,
  kind,
  value,
  national,
  teams,
});

describe("national rank rows", () => {
  it("keeps the fixed keys both sides hold, in their order", () => {
    const ours = [entry("era", "per", 3.1, 2), entry("obp", "rate", 0.4, 1), entry("avg", "rate", 0.3, 3), entry("fpct", "rate", 0.97, 5)];
    const theirs = [entry("avg", "rate", 0.28, 6), entry("era", "per", 4, 7), entry("obp", "rate", 0.3, 2)];
    expect(rankRows(ours, theirs).map((r) => [r.key, r.ours.value, r.theirs.value])).toEqual([
      ["avg", 0.3, 0.28],
      ["era", 3.1, 4],
    ]);
  });
  it("is empty when a side has no entries or the program's first entry counts no teams", () => {
    expect(rankRows([], [entry("avg", "rate", 0.3, 1)])).toEqual([]);
    expect(rankRows([entry("avg", "rate", 0.3, 1)], [])).toEqual([]);
    expect(rankRows([entry("avg", "rate", 0.3, 1, 0)], [entry("avg", "rate", 0.3, 1)])).toEqual([]);
  });
  it.each([
    [1, 10, 100],
    [10, 10, 10],
    [300, 300, 4],
    [null, 10, 4],
  ])("place %s of %s fills %s%% of the bar", (national, teams, width) => {
    expect(rankBar({ national, teams })).toBe(width);
  });
  it.each([
    [entry("avg", "rate", 0.2871, 1), ".287"],
    [entry("era", "per", 3.456, 1), "3.46"],
    [entry("k9", "per", 8.96, 1), "9.0"],
    [entry("hr", "count", 41.6, 1), "42"],
  ])("shows %o as %s", (e, text) => {
    expect(rankValue(e)).toBe(text);
  });
  it("shows places as ordinals and an unranked side as a dash", () => {
    expect([rankPlace({ national: 1 }), rankPlace({ national: 12 }), rankPlace({ national: 23 }), rankPlace({ national: null })]).toEqual([
      "1st",
      "12th",
      "23rd",
      "—",
    ]);
  });
});

describe("the mandate tile", () => {
  it("labels goals by kind, an RPI goal with its target", () => {
    expect(goalLabel({ kind: "super", rpi: 16 })).toBe("Super Regional");
    expect(goalLabel({ kind: "rpi", rpi: 40 })).toBe("RPI top 40");
  });
  it.each([
    [{ grace: 1, firing: true, seasons: 2 }, "Protected this season"],
    [{ grace: 0, firing: true, seasons: 4 }, "Season 4"],
    [{ grace: 0, firing: false, seasons: 4 }, "Firing off"],
  ])("firing line for %o", (m, text) => {
    expect(firingText(m)).toBe(text);
  });
  it("puts rank 1 at the end of the track and clamps past the field", () => {
    expect(trackPosition(1, 300)).toBe(100);
    expect(trackPosition(300, 300)).toBeCloseTo(0);
    expect(trackPosition(500, 300)).toBe(0);
    expect(trackPosition(2, 1)).toBe(0);
    expect(trackPosition(16, 256)).toBeCloseTo(50);
  });
});
