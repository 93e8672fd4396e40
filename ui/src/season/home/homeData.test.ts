import { describe, expect, it } from "vitest";
import type { BoxBattingLine } from "../box/boxScore";
import { conferenceSlice, fallers, gamesBack, risers, sparkPoints, splitSeries, starOf, type RpiMove, type WeekGame } from "./homeData";

const game = (game_id: number, weekday: string, opponent_id: number): WeekGame =>
  ({ game_id, weekday, opponent_id, day: game_id, week: 3, stage: "regular", home: true, conference: false }) as WeekGame;

describe("the week's series", () => {
  it("takes the weekend series over a lone midweek game", () => {
    const { series, others } = splitSeries([game(1, "Tue", 7), game(2, "Fri", 8), game(3, "Sat", 8), game(4, "Sun", 8)]);
    expect(series.map((g) => g.game_id)).toEqual([2, 3, 4]);
    expect(others.map((g) => g.game_id)).toEqual([1]);
  });
  it("takes the later opponent when two play as often", () => {
    expect(splitSeries([game(1, "Tue", 7), game(2, "Wed", 7), game(3, "Fri", 8), game(4, "Sat", 8)]).series[0].opponent_id).toBe(8);
  });
});

describe("the conference slice", () => {
  const rows = Array.from({ length: 12 }, (_, i) => ({ program_id: i + 1 }));
  it.each([
    [1, [1, 2, 3, 4, 5]],
    [9, [1, 2, 3, 4, null, 7, 8, 9, 10, 11]],
    [12, [1, 2, 3, 4, null, 8, 9, 10, 11, 12]],
    [5, [1, 2, 3, 4, 5, 6, 7]],
    [99, rows.map((r) => r.program_id)],
  ])("around program %i", (id, expected) => {
    expect(conferenceSlice(rows, id).map((r) => r?.program_id ?? null)).toEqual(expected);
  });
  it("shows all of a conference of nine", () => {
    expect(conferenceSlice(rows.slice(0, 9), 9)).toHaveLength(9);
  });
});

describe("home figures", () => {
  it("counts games back by halves", () => {
    const leader = { program_id: 1, school: "", w: 0, l: 0, conf_w: 10, conf_l: 2 };
    expect(gamesBack(leader, { ...leader, conf_w: 9, conf_l: 2 })).toBe("0.5");
    expect(gamesBack(leader, { ...leader, conf_w: 8, conf_l: 4 })).toBe("2");
    expect(gamesBack(leader, leader)).toBe("—");
  });

  it("orders risers and fallers by the move, then by rank", () => {
    const m = (program_id: number, rank: number, prior: number): RpiMove => ({ program_id, school: "", w: 0, l: 0, rank, prior });
    const moves = [m(1, 10, 14), m(2, 3, 7), m(3, 20, 18), m(4, 30, 28), m(5, 5, 5)];
    expect(risers(moves).map((x) => x.program_id)).toEqual([2, 1]);
    expect(fallers(moves).map((x) => x.program_id)).toEqual([4, 3]);
  });

  it("draws the best week on top and a lone week at the right", () => {
    expect(sparkPoints([4, 2, 6])).toEqual([[5, 22], [60, 5], [115, 39]]);
    expect(sparkPoints([9])).toEqual([[115, 22]]);
  });

  it("sums up the star's line", () => {
    const line = (extra: Partial<BoxBattingLine>): BoxBattingLine => ({
      player_id: 1, name: "A", position: "SS", ab: 4, r: 0, h: 1, rbi: 0, bb: 0, so: 0, doubles: 0, triples: 0, hr: 0, sb: 0, entered: null, ...extra,
    });
    const star = starOf([line({ player_id: 1, h: 2 }), line({ player_id: 2, h: 3, hr: 2, doubles: 1, rbi: 4, sb: 1 })]);
    expect(star?.line.player_id).toBe(2);
    expect(star?.text).toBe("3-4, 2 HR, 2B, 4 RBI, SB");
  });
});
