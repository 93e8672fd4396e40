import { describe, expect, it } from "vitest";
import { categoryAfterGroup, formatLeaderValue, keptYear, leadersCall, scopeOfKey } from "./leaders";
import { noRatingsFilters, ratedRows, type RatedPlayer } from "./ratings";
import { formatTeamValue, offeredSeasons, teamValueColumns, type TeamStatLine } from "./teamBoard";

describe("leader values", () => {
  it.each([
    [0.3, "avg", ".300"],
    [0.3125, "avg", ".313"],
    [0.125, "pct", "12.5%"],
    [3.456, "era", "3.46"],
    [2.06, "dec1", "2.1"],
    [-0.04, "dec1", "0.0"],
    [17, "ip", "5.2"],
    [0, "ip", "0.0"],
    [14, "count", "14"],
    [null, "avg", "---"],
  ] as const)("%s as %s reads %s", (value, format, text) => expect(formatLeaderValue(value, format)).toBe(text));
});

describe("records panel rules", () => {
  it("carries a chosen category to the new group's first, clears it for Ratings, keeps none as none", () => {
    expect(categoryAfterGroup("pitching", "AVG")).toBe("WAR");
    expect(categoryAfterGroup("batting", "ERA")).toBe("WAR");
    expect(categoryAfterGroup("ratings", "AVG")).toBeNull();
    expect(categoryAfterGroup("pitching", null)).toBeNull();
  });

  it("asks for nothing for Ratings or a season without a year", () => {
    const national = scopeOfKey("n");
    expect(leadersCall({ kind: "career" }, national, "ratings", null)).toBeNull();
    expect(leadersCall(null, national, "batting", null)).toBeNull();
    expect(leadersCall({ kind: "career" }, scopeOfKey("c:4"), "batting", null)).toEqual({
      command: "leaders",
      span: { kind: "career" },
      scope: { kind: "conference", id: 4 },
    });
    expect(leadersCall({ kind: "season", year: 2028 }, scopeOfKey("p:9"), "pitching", "ERA")).toEqual({
      command: "leaderboard",
      span: { kind: "season", year: 2028 },
      scope: { kind: "program", id: 9 },
      stat: "ERA",
      pitching: true,
    });
  });

  it("snaps a year that left the list back to the newest", () => {
    expect(keptYear([2029, 2028], 2028)).toBe(2028);
    expect(keptYear([2029, 2028], 2027)).toBe(2029);
    expect(keptYear([], 2027)).toBeNull();
  });
});

describe("team board rules", () => {
  const line = (values: number[]): TeamStatLine => ({
    program_id: 1, school: "One", conference: "AL", conference_id: 1, w: 1, l: 0, conf_w: 0, conf_l: 0, values,
  });
  const column = (key: string, kind = "rate", lower = false) => ({ key, label: key.toUpperCase(), title: key, kind, lower });

  it("adds OPS right after SLG from the OBP value, and only when SLG is there", () => {
    const shown = teamValueColumns([column("avg"), column("obp"), column("slg"), column("era", "per", true)]);
    expect(shown.map((c) => c.key)).toEqual(["avg", "obp", "slg", "ops", "era"]);
    const t = line([0.25, 0.33, 0.41, 4.5]);
    expect(formatTeamValue(shown[3]!.value(t), shown[3]!.kind)).toBe(".740");
    // A lower-is-better column sorts by its negation.
    expect(shown[4]!.sort(t)).toBe(-4.5);
    expect(teamValueColumns([column("avg"), column("obp")]).map((c) => c.key)).toEqual(["avg", "obp"]);
  });

  it.each([
    [12.6, "count", "13"],
    [0.3, "rate", ".300"],
    [3.456, "per", "3.46"],
  ])("%s of kind %s reads %s", (value, kind, text) => expect(formatTeamValue(value, kind)).toBe(text));

  it("offers only the seasons whose totals are whole, oldest first", () => {
    expect(offeredSeasons([2030, 2029, 2028], [2030, 2028], 2030)).toEqual([2028, 2030]);
    // Before the first reply only the shown season is offered.
    expect(offeredSeasons([2030, 2029], null, 2030)).toEqual([2030]);
  });
});

describe("ratings search", () => {
  const named = (id: number, last_name: string) => ({ id, first_name: "Sean", last_name, school: "Ridge", conference: "LIB" }) as RatedPlayer;
  const players = [named(1, "O'Brien"), named(2, "McKay"), named(3, "Obrecht")];
  it.each([
    ["obrien", [1]],
    ["O'BRIEN", [1]],
    ["o’brien", [1]],
    ["mckay", [2]],
    ["obr", [1, 3]],
  ])("%s finds %j", (search, ids) => {
    expect(ratedRows(players, { kind: "national" }, { ...noRatingsFilters, search }).map((p) => p.id)).toEqual(ids);
  });
});
