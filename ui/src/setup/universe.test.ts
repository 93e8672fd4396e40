import { describe, expect, it } from "vitest";
import { testUniverse } from "./testUniverse";
import {
  buildUniverse,
  conferenceProblems,
  fieldChoices,
  fieldFor,
  isRealigned,
  newConferenceAbbrev,
  workingFrom,
  type WorkingConference,
  type WorkingMember,
} from "./universe";

const conf = (key: string, abbrev = key, name = `${key} name`): WorkingConference => ({ key, abbrev, name });
const members = (conference: string, n: number): WorkingMember[] =>
  Array.from({ length: n }, (_, i) => ({
    key: `${conference}-${i}`,
    school: `${conference}-${i}`,
    nickname: "N",
    prestige: 50,
    primary: "#000000",
    secondary: "#FFFFFF",
    conference,
  }));

describe("conferenceProblems", () => {
  it.each([
    ["a full league", [conf("A")], members("A", 4), []],
    ["an empty conference", [conf("A"), conf("B")], members("A", 4), []],
    ["a short conference", [conf("A")], members("A", 3), ["A has 3; the minimum is 4"]],
    [
      "a blank abbreviation",
      [conf("k", "  ")],
      members("k", 2),
      ["Every conference needs an abbreviation and a name", "A conference has 2; the minimum is 4"],
    ],
    ["a blank name", [conf("A", "A", " ")], members("A", 4), ["Every conference needs an abbreviation and a name"]],
    ["a long abbreviation", [conf("k", " ELEVENCHARS ")], members("k", 4), ["ELEVENCHARS: 10 characters at most"]],
    [
      "abbreviations differing in case",
      [conf("a", "Big"), conf("b", "BIG")],
      [...members("a", 4), ...members("b", 4)],
      ["Two conferences use BIG"],
    ],
    [
      "the same message twice",
      [conf("a", ""), conf("b", "")],
      [...members("a", 4), ...members("b", 4)],
      ["Every conference needs an abbreviation and a name"],
    ],
  ] as const)("%s", (_, conferences, list, expected) => {
    expect(conferenceProblems(conferences, list)).toEqual(expected);
  });
});

describe("buildUniverse", () => {
  it("sends the used conferences trimmed, the programs in loaded order with their edits and conferences", () => {
    const detail = testUniverse();
    const league = workingFrom(detail);
    league.conferences[0] = { key: "EAST", abbrev: " EST ", name: " Eastern " };
    league.conferences.push({ key: "new-99", abbrev: "NEW", name: "New Conference" });
    league.conferences.push({ key: "new-100", abbrev: "EMPTY", name: "Empty" });
    league.members = league.members.map((m) => (m.key === "Eaton" ? { ...m, conference: "new-99" } : m));
    const edits = new Map([["Avon", { ...detail.programs[0]!, school: "Avon Lake", conference: "WEST" }]]);

    const sent = buildUniverse(detail, league, edits, "Saved Name");
    expect(sent.name).toBe("Saved Name");
    expect(sent.naming).toBe(detail.naming);
    expect(sent.conferences).toEqual([
      { abbrev: "EST", name: "Eastern" },
      { abbrev: "WEST", name: "West Conference" },
      { abbrev: "MID", name: "Middle Conference" },
      { abbrev: "NEW", name: "New Conference" },
    ]);
    expect(sent.programs.map((p) => [p.school, p.conference]).slice(0, 5)).toEqual([
      ["Avon Lake", "EST"],
      ["Bexley", "EST"],
      ["Canton", "EST"],
      ["Dover", "EST"],
      ["Eaton", "NEW"],
    ]);
    expect(buildUniverse(detail, workingFrom(detail), new Map()).name).toBe("Test League");
  });
});

describe("isRealigned", () => {
  it("notices renamed, new and moved conferences but not a round trip", () => {
    const detail = testUniverse();
    const league = workingFrom(detail);
    expect(isRealigned(detail, league)).toBe(false);
    expect(isRealigned(detail, { ...league, conferences: [...league.conferences, conf("new-1")] })).toBe(true);
    const renamed = league.conferences.map((c) => (c.key === "MID" ? { ...c, name: "Central" } : c));
    expect(isRealigned(detail, { ...league, conferences: renamed })).toBe(true);
    const moved = league.members.map((m, i) => (i === 0 ? { ...m, conference: "WEST" } : m));
    expect(isRealigned(detail, { ...league, members: moved })).toBe(true);
    const back = moved.map((m, i) => (i === 0 ? { ...m, conference: "EAST" } : m));
    expect(isRealigned(detail, { ...league, members: back })).toBe(false);
  });
});

describe("new conferences and the field", () => {
  it("numbers NEW from 2 past taken abbreviations, ignoring case", () => {
    expect(newConferenceAbbrev([conf("A")])).toBe("NEW");
    expect(newConferenceAbbrev([conf("x", "new")])).toBe("NEW2");
    expect(newConferenceAbbrev([conf("x", "NEW"), conf("y", "New2"), conf("z", "NEW4")])).toBe("NEW3");
  });

  it.each([
    [64, 310, 64],
    [64, 50, 32],
    [64, 20, 16],
    [16, 50, 16],
    [32, 8, 8],
    [8, 5, 8],
  ])("a field of %i in a league of %i becomes %i", (field, programs, expected) => {
    expect(fieldFor(field, programs)).toBe(expected);
  });

  it("offers only the fields a league can fill", () => {
    expect(fieldChoices(20)).toEqual([16, 8]);
    expect(fieldChoices(100)).toEqual([64, 32, 16, 8]);
  });
});
