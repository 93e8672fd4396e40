import { describe, expect, it } from "vitest";
import { honorText, scopedHonors, trophies, type HonorEntry } from "./honors";

function honor(over: Partial<HonorEntry>): HonorEntry {
  return {
    year: 2027, kind: "player_of_year", conference_id: null, conference: null, team: 1, player_id: 5,
    name: "Sam Hale", slot: null, position: "SS", class: "JR", line: ".340 12 HR", ...over,
  };
}

describe("honour text", () => {
  it.each([
    [{ kind: "all_american", team: 1 }, "All-National, first team"],
    [{ kind: "all_american", team: 3 }, "All-National, third team"],
    [{ kind: "all_american", team: 4 }, "All-National, 4 team"],
    [{ kind: "all_conference", conference: "MAG", conference_id: 2 }, "MAG All-Conference"],
    [{ kind: "gold_glove", conference: "MAG", conference_id: 2 }, "MAG Fielding Award"],
    [{ kind: "gold_glove" }, "National Fielding Award"],
    [{ kind: "silver_slugger" }, "National Hitting Award"],
    [{ kind: "pitcher_of_year", conference: "MAG", conference_id: 2 }, "MAG Pitcher of the Year"],
    [{ kind: "freshman_of_year" }, "Freshman of the Year"],
  ])("reads %j as %s", (over, text) => {
    expect(honorText(honor(over))).toBe(text);
  });
});

describe("trophies", () => {
  it("counts national and conference honours apart, twelve trophies in all", () => {
    const list = trophies([
      honor({ kind: "player_of_year" }),
      honor({ kind: "player_of_year", year: 2028 }),
      honor({ kind: "player_of_year", conference_id: 2, conference: "MAG" }),
      honor({ kind: "all_conference", conference_id: 2, conference: "MAG" }),
    ]);
    expect(list).toHaveLength(12);
    const count = (label: string) => list.find((t) => t.label === label)?.count;
    expect(count("National POY")).toBe(2);
    expect(count("Conference POY")).toBe(1);
    expect(count("All-Conference")).toBe(1);
    expect(count("All-National")).toBe(0);
    expect(list.map((t) => t.label).slice(0, 3)).toEqual(["National POY", "National Pitcher of the Year", "National Freshman of the Year"]);
  });

  it("lists the scope's entries newest first", () => {
    const entries = [honor({ year: 2027 }), honor({ year: 2028, conference_id: 2, conference: "MAG" }), honor({ year: 2029 })];
    expect(scopedHonors(entries, "national").map((e) => e.year)).toEqual([2029, 2027]);
    expect(scopedHonors(entries, "all").map((e) => e.year)).toEqual([2029, 2028, 2027]);
    expect(entries.map((e) => e.year)).toEqual([2027, 2028, 2029]);
  });
});
