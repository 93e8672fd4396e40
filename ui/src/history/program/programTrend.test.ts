import { describe, expect, it } from "vitest";
import { season } from "../testSeasons";
import { programTrend } from "./programTrend";

const rows = [
  season({ year: 2030, w: 47, l: 12, rpi_rank: 12, prestige_before: 60, prestige_after: 64 }),
  season({ year: 2029, w: 30, l: 25, rpi_rank: null, prestige_before: 62, prestige_after: 60 }),
  season({ year: 2028, w: 22, l: 30, rpi_rank: 180, prestige_before: 62, prestige_after: 62 }),
  season({ year: 2027, w: 35, l: 20, rpi_rank: 60, prestige_before: 55, prestige_after: 62 }),
];

describe("program trend", () => {
  it("draws wins from the oldest season, on an axis rounded up to ten", () => {
    const t = programTrend(rows, "w");
    expect(t.name).toBe("Wins");
    expect(t.points.map((p) => p.label)).toEqual(["2027", "2028", "2029", "2030"]);
    expect(t.points.map((p) => p.value)).toEqual([35, 22, 30, 47]);
    expect(t.points[3]!.note).toBe("47-12");
    expect(t.domain).toEqual([0, 50]);
    expect(t.ticks).toEqual([0, 10, 20, 30, 40, 50]);
    expect(t.invert).toBe(false);
  });

  it("draws RPI ranks inverted, leaving a gap for an unranked season", () => {
    const t = programTrend(rows, "rpi");
    expect(t.name).toBe("RPI rank");
    expect(t.points.map((p) => p.value)).toEqual([60, 180, null, 12]);
    expect(t.domain).toEqual([1, 200]);
    expect(t.ticks).toEqual([1, 50, 100, 150, 200]);
    expect(t.invert).toBe(true);
  });

  it("draws prestige on a fixed scale with the season's change as the note", () => {
    const t = programTrend(rows, "prestige");
    expect(t.domain).toEqual([0, 100]);
    expect(t.ticks).toEqual([0, 25, 50, 75, 100]);
    expect(t.points.map((p) => p.note)).toEqual(["+7", "0", "-2", "+4"]);
  });

  it.each([
    [[3], "w", [0, 10]],
    [[50], "w", [0, 50]],
    [[51], "w", [0, 60]],
  ] as const)("keeps at least one step of axis (wins %j)", (wins, metric, domain) => {
    expect(programTrend(wins.map((w, i) => season({ year: 2027 + i, w })), metric).domain).toEqual(domain);
  });

  it("gives an all-unranked history the smallest RPI axis", () => {
    const t = programTrend([season({ rpi_rank: null })], "rpi");
    expect(t.domain).toEqual([1, 50]);
    expect(t.ticks).toEqual([1, 50]);
  });
});
