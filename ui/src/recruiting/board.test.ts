import { describe, expect, it } from "vitest";
import {
  choosePosition,
  countText,
  needLevel,
  nextTarget,
  noFilters,
  passesFilters,
  selectedRow,
  targetRows,
  unusedThisWeek,
  waveLabel,
  waveTitle,
} from "./board";
import { boardRow, linePlace } from "./testRows";
import type { RecruitingState } from "./types";

describe("board rules", () => {
  it.each([
    [0.7, "High"],
    [0.69, "Med"],
    [0.35, "Med"],
    [0.34, "Low"],
  ])("need %f reads %s", (need, level) => expect(needLevel(need)).toBe(level));

  it("adds and removes the batter and pitcher groups, and all eleven turn back into All", () => {
    const batters = choosePosition([], "Batter");
    expect(batters).toEqual(["C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH"]);
    expect(choosePosition(batters, "Batter")).toEqual([]);
    expect(choosePosition(["SP"], "Batter")).toEqual(["C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH", "SP"]);
    expect(choosePosition(batters, "Pitcher")).toEqual([]);
    expect(choosePosition(["SP", "C"], "SP")).toEqual(["C"]);
  });

  it("finds part of a hometown typed in any case", () => {
    const row = boardRow(1, { hometown: "Oklahoma City" });
    expect(passesFilters(row, { ...noFilters, search: "  homa CI " }, false)).toBe(true);
    expect(passesFilters(row, { ...noFilters, search: "tulsa" }, false)).toBe(false);
  });

  it("compares the rank limit with the place in line on signing day, hiding recruits without a line", () => {
    const limit = { ...noFilters, rankLimit: 3 };
    const ranked = boardRow(1, { rank: 2, line: linePlace(5, ["A", "B"]) });
    const outOfLine = boardRow(2, { rank: 1, line: null });
    expect(passesFilters(ranked, limit, false)).toBe(true);
    expect(passesFilters(ranked, limit, true)).toBe(false);
    expect(passesFilters(outOfLine, limit, true)).toBe(false);
    expect(passesFilters(boardRow(3, { line: linePlace(3, ["A", "B"]) }), limit, true)).toBe(true);
  });

  it("counts the board and caps it at 400", () => {
    expect(countText(401)).toBe(`Top 400 of ${(401).toLocaleString()}`);
    expect(countText(400)).toBe("400 recruits");
  });

  it.each([
    [2, 3, 5, "Sign 2 · Pass 1"],
    [3, 3, 5, "Sign 3"],
    [0, 3, 5, "Pass on All"],
    [0, 0, 5, "Next Wave"],
    [0, 0, 0, "Finish Signing"],
  ])("%i picks of %i leads with %i spots: %s", (picks, leads, spots, label) =>
    expect(waveLabel(picks, leads, spots)).toBe(label),
  );

  it.each([
    [1, 4, "1 recruit picks you first"],
    [3, 4, "3 recruits pick you first"],
    [0, 4, "No one picks you first"],
    [0, 0, "Roster full"],
  ])("%i leads with %i spots: %s", (leads, spots, title) => expect(waveTitle(leads, spots)).toBe(title));

  it("orders targets unpitched first and moves to the next unpitched one, from the top again", () => {
    const rows = [
      boardRow(1, { target: true, stars: 5, pitched_this_week: true }),
      boardRow(2, { target: true, stars: 4 }),
      boardRow(3, { target: true, stars: 2 }),
      boardRow(4, { target: true, stars: 3, signed_with: "Elsewhere" }),
      boardRow(5, { stars: 5 }),
    ];
    const targets = targetRows(rows);
    expect(targets.map((r) => r.id)).toEqual([2, 3, 1]);
    expect(nextTarget(targets, 2)?.id).toBe(3);
    expect(nextTarget(targets, 3)?.id).toBe(2);
    expect(nextTarget([targets[2]!], 1)).toBeNull();
  });

  it("selects the first signed row in week 6 once the selected recruit signed elsewhere", () => {
    const gone = boardRow(1, { signed_with: "Elsewhere" });
    const mine = boardRow(2, { signed_with: "Home" });
    const input = { selectedId: 1, onView: [mine], all: [gone, mine], leads: [], waiting: [], board: [mine] };
    expect(selectedRow({ ...input, stage: "done" })?.id).toBe(2);
    const unsigned = boardRow(3);
    expect(selectedRow({ ...input, selectedId: 3, all: [unsigned, mine], stage: "pitching" })?.id).toBe(3);
  });

  it("reports nothing left once the state is not this week's", () => {
    const state = {
      week: 2,
      coaches: [
        { coach_id: 1, name: "A", role: "head", recruiting: 50, used: 1, max: 3 },
        { coach_id: 2, name: "B", role: "assistant", recruiting: 60, used: 5, max: 4 },
      ],
      scouts_used: 2,
      scouts_max: 6,
    } as RecruitingState;
    expect(unusedThisWeek(state, 2)).toEqual({ pitches: 2, scouts: 4 });
    expect(unusedThisWeek(state, 3)).toEqual({ pitches: 0, scouts: 0 });
    expect(unusedThisWeek({ ...state, week: 5 }, 5)).toEqual({ pitches: 0, scouts: 0 });
  });
});
