import { describe, expect, it } from "vitest";
import { layoutPennants, pennantLabel, pennantTilt } from "./pennantLayout";
import { relativeDay } from "./relativeDay";
import type { PennantKind, PennantRow } from "./types";

function pennant(kind: PennantKind, extra: Partial<PennantRow> = {}): PennantRow {
  return {
    kind,
    year: 2030,
    series_name: "College World Series",
    conference: "SEC",
    school: "LSU",
    nickname: "Tigers",
    primary_color: "#461d7c",
    secondary_color: "#fdd023",
    ...extra,
  };
}

describe("pennant wall", () => {
  it("fills rows from the right and wraps below the tallest of the row", () => {
    const { placed, height } = layoutPennants([
      pennant("cws"),
      pennant("conference"),
      pennant("national"),
      pennant("tournament"),
    ]);
    // 752 - 330 = 422; 422 - 28 - 310 = 84; a 380 pennant would then start left of 48.
    expect(placed.map(({ x, y }) => [x, y])).toEqual([
      [422, 48],
      [84, 48],
      [372, 48 + 104 + 30],
      [442, 48 + 104 + 30 + 124 + 30],
    ]);
    expect(height).toBe(760);
  });

  it("grows taller than 760 when the rows need it", () => {
    const many = Array.from({ length: 14 }, () => pennant("national"));
    const { placed, height } = layoutPennants(many);
    // One 380-wide national pennant per row: the next would start left of 48.
    expect(new Set(placed.map((p) => p.x))).toEqual(new Set([372]));
    const last = placed[placed.length - 1]!;
    expect(last.y).toBe(48 + 13 * 154);
    expect(height).toBe(last.y + 124 + 48);
  });

  it("tilts each pennant a little, in a fixed pattern", () => {
    expect([0, 1, 2, 3].map(pennantTilt).map((t) => Number(t.toFixed(2)))).toEqual([-2.1, -0.7, 0.7, 2.1]);
  });

  it("labels each kind of title", () => {
    expect(pennantLabel(pennant("national"))).toBe("National Champions");
    expect(pennantLabel(pennant("cws", { series_name: "Grand Series" }))).toBe("Grand Series");
    expect(pennantLabel(pennant("tournament"))).toBe("SEC Tournament");
    expect(pennantLabel(pennant("conference", { conference: null }))).toBe("Conference Champions");
  });
});

describe("relativeDay", () => {
  const now = new Date(2031, 4, 20, 15, 30);
  const at = (days: number, hour = 9) => new Date(2031, 4, 20 - days, hour, 5).getTime() / 1000;

  it.each([
    [0, /^Today /],
    [1, /^Yesterday$/],
    [3, /^3 days ago$/],
    [6, /^6 days ago$/],
  ])("%i days back reads %s", (days, text) => {
    expect(relativeDay(at(days), now)).toMatch(text);
  });

  it("counts calendar days, not hours, and gives a date from a week on", () => {
    expect(relativeDay(new Date(2031, 4, 19, 23, 59).getTime() / 1000, new Date(2031, 4, 20, 0, 1))).toBe("Yesterday");
    expect(relativeDay(at(7), now)).toBe(new Date(at(7) * 1000).toLocaleDateString(undefined, { dateStyle: "medium" }));
    expect(relativeDay(at(-2), now)).toMatch(/^Today /);
  });
});
