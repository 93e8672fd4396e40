import { describe, expect, it } from "vitest";
import { conference, line } from "../standings/fixtures";
import {
  ALL_DAYS,
  chosenGame,
  conferenceBlock,
  conferenceMembers,
  gameDays,
  matchesProgram,
  memberGames,
  rpiPosition,
  shownGames,
  strongestMembers,
  zoneOf,
  type BoardGame,
  type Member,
} from "./conferenceRules";

const meta = [
  { id: 7, name: "Big West", abbrev: "BW" },
  { id: 8, name: "Empty League", abbrev: "EL" },
];

describe("conference block and members", () => {
  it("finds the block, stands in an empty one the records know, and gives up on an unknown conference", () => {
    const bw = conference("BW", [line(1, "A")]);
    expect(conferenceBlock([bw], meta, "BW")).toBe(bw);
    expect(conferenceBlock([bw], meta, "EL")).toEqual({
      conference_id: 8, name: "Empty League", abbrev: "EL", berths: 0, tier: null, up: 0, down: 0, rows: [],
    });
    expect(conferenceBlock([bw], meta, "XX")).toBeUndefined();
  });

  it("keeps the program list's order and carries each member's standings row", () => {
    const block = conference("BW", [line(2, "B", { w: 5 }), line(1, "A", { w: 3 })]);
    const programs = [1, 3, 2].map((id) => ({ id, school: `S${id}`, nickname: "", prestige: 50 }));
    const members = conferenceMembers(programs, block);
    expect(members.map((m) => [m.id, m.record.w])).toEqual([[1, 3], [2, 5]]);
  });
});

describe("RPI position", () => {
  it("shares the better place between equal averages and counts only blocks with an average", () => {
    const a = conference("A", [line(1, "a", { rpi_rank: 2 }), line(2, "b", { rpi_rank: 10 })]);
    const b = conference("B", [line(3, "c", { rpi_rank: 6 }), line(4, "d", { rpi_rank: null })]);
    const c = conference("C", [line(5, "e", { rpi_rank: 1 })]);
    const none = conference("D", [line(6, "f")]);
    const all = [a, b, c, none];
    expect(rpiPosition(all, a)).toEqual({ position: 2, of: 3 });
    expect(rpiPosition(all, b)).toEqual({ position: 2, of: 3 });
    expect(rpiPosition(all, c)).toEqual({ position: 1, of: 3 });
    expect(rpiPosition(all, none)).toBeNull();
  });
});

describe("promotion zones", () => {
  const rows = Array.from({ length: 8 }, (_, i) => line(i + 1, `S${i + 1}`));
  it.each([
    ["a middle tier", 2, 2, ["up", "up", null, null, null, null, "down", "down"]],
    ["the top tier", 0, 2, [null, null, null, null, null, null, "down", "down"]],
    ["the bottom tier", 2, 0, ["up", "up", null, null, null, null, null, null]],
    ["a league without promotion", 0, 0, [null, null, null, null, null, null, null, null]],
  ])("marks %s", (_, up, down, zones) => {
    const block = conference("T", rows, { up, down });
    expect(rows.map((_, i) => zoneOf(block, i))).toEqual(zones);
  });
});

describe("members by search and strength", () => {
  const member = (id: number, school: string, team_ovr: number, extra: Partial<Member> = {}): Member => ({
    id, school, nickname: "Owls", city: "Boca Raton", state: "FL", prestige: 40, team_ovr, record: line(id, school), ...extra,
  });

  it("matches the joined school, nickname, city and state against the trimmed, lower-cased query", () => {
    const m = member(1, "Florida Atlantic", 50);
    expect(matchesProgram(m, "  OWLS boca ")).toBe(true);
    expect(matchesProgram(m, "raton fl")).toBe(true);
    expect(matchesProgram(m, "")).toBe(true);
    expect(matchesProgram(m, "miami")).toBe(false);
  });

  it("lists the five best rosters with ties by school name", () => {
    const list = [member(1, "Zeta", 60), member(2, "Alpha", 60), member(3, "Mid", 70), member(4, "Low", 40), member(5, "B", 55), member(6, "C", 50)];
    expect(strongestMembers(list).map((m) => m.school)).toEqual(["Mid", "Alpha", "Zeta", "B", "C"]);
  });
});

describe("the conference scoreboard", () => {
  const game = (id: number, day: number, weekday: string, home_id: number, away_id: number, runs: boolean, conf = false): BoardGame => ({
    id, day, weekday, home_id, away_id, home_runs: runs ? 5 : null, away_runs: runs ? 3 : null, conference: conf,
  });
  const block = conference("BW", [line(1, "A"), line(2, "B"), line(3, "C")]);
  const games = [
    game(10, 16, "Sat", 1, 9, true),
    game(11, 14, "Fri", 2, 3, true, true),
    game(12, 14, "Fri", 8, 9, true),
    game(13, 15, "Sat", 3, 1, false, true),
  ];

  it("keeps the members' games and their days in day order", () => {
    const members = memberGames(games, block);
    expect(members.map((g) => g.id)).toEqual([10, 11, 13]);
    expect(gameDays(members)).toEqual([
      { day: 14, weekday: "Fri" },
      { day: 15, weekday: "Sat" },
      { day: 16, weekday: "Sat" },
    ]);
    expect(shownGames(members, 14, "all").map((g) => g.id)).toEqual([11]);
    expect(shownGames(members, ALL_DAYS, "conference").map((g) => g.id)).toEqual([11, 13]);
  });

  it("chooses the picked final, else the user's first final, else the first final", () => {
    const members = memberGames(games, block);
    expect(chosenGame(members, 11, 1)?.id).toBe(11);
    // A picked game that has not been played does not count.
    expect(chosenGame(members, 13, 2)?.id).toBe(11);
    expect(chosenGame(members, null, 3)?.id).toBe(11);
    expect(chosenGame(members, null, 42)?.id).toBe(10);
    expect(chosenGame(shownGames(members, 15, "all"), null, 1)).toBeUndefined();
  });
});
