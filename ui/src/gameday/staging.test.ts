import { describe, expect, it } from "vitest";
import type { GameView, Play } from "./gameView";
import { BACKSTOP, HOME, HOME_RUN_EXITS } from "./fieldPoints";
import { buildStageFrames, homeRunDirection, initialFrame } from "./staging";
import { after, play, testView } from "./testView";

const base = testView();

function stage(plays: Play[], state: Partial<GameView["state"]> = {}, from: GameView = base) {
  return buildStageFrames(from, after(from, plays, state));
}

describe("pitch frames", () => {
  it.each([
    [30, 90],
    [2, 190],
    [6, 880 / 6],
  ])("%i pitches give as many frames of %d ms, each counted and numbered", (pitches, ms) => {
    const frames = stage([play({ pitches })]);
    const pitched = frames.filter((f) => f.pitch > 0);
    expect(pitched).toHaveLength(pitches);
    expect(pitched.every((f) => f.ms === ms)).toBe(true);
    expect(pitched.map((f) => f.pitch)).toEqual(Array.from({ length: pitches }, (_, k) => k + 1));
    expect(pitched[pitches - 1]!.pitches).toBe(pitches);
    expect(pitched[0]!.ball!.legs[0]!.ms).toBeCloseTo(0.85 * ms);
  });

  it("opens with the batter in the box and restarts the count for a new pitcher", () => {
    const from = testView({}, { teams: [base.state.teams[0], { ...base.state.teams[1], pitcher: { id: 230, pitches: 40, limit: 90, fatigue: 0 } }] });
    const frames = stage([play({ pitches: 2 }), play({ batter: 102, pitcher: 231, outs: 1, pitches: 1, moves: [{ player: 102, from: 0, to: 0 }] })], {}, from);
    expect(frames[0]!.ms).toBe(280);
    expect(frames[0]!.actors).toEqual([{ id: 101, spot: 0, out: false }]);
    const counts = frames.filter((f) => f.pitch > 0).map((f) => [f.pitcher, f.pitches]);
    expect(counts).toEqual([
      [230, 41],
      [230, 42],
      [231, 1],
    ]);
  });
});

describe("plays without a pitch", () => {
  it("a steal has no pitch frame and no flight; the batter in the box is the next pitch play's", () => {
    const steal = play({ event: "stolen_base", batter: 105, pitches: 0, moves: [{ player: 105, from: 1, to: 2 }], bases: 2 });
    const frames = stage([steal, play({ batter: 102 })], { bases: [null, null, null] }, testView({}, { bases: [105, null, null] }));
    const before = frames.slice(0, 2);
    expect(before.map((f) => f.ms)).toEqual([280, 0.45 * 0 + 650]);
    expect(before.every((f) => f.ball === null)).toBe(true);
    expect(before[0]!.actors).toContainEqual({ id: 102, spot: 0, out: false });
    expect(before[1]!.actors).toContainEqual({ id: 105, spot: 2, out: false });
    expect(before[1]!.banner!.title).toBe("Stolen base");
  });

  it("a caught stealing that ends the half leaves nobody in the box", () => {
    const caught = play({ event: "caught_stealing", batter: 105, outs: 2, pitches: 0, moves: [{ player: 105, from: 1, to: 0 }] });
    const frames = stage([caught], { top: false, outs: 0 }, testView({}, { outs: 2, bases: [105, null, null] }));
    expect(frames.every((f) => f.actors.every((a) => a.spot !== 0))).toBe(true);
    expect(frames[frames.length - 2]!.actors).toEqual([{ id: 105, spot: 2, out: true }]);
  });

  it("a wild pitch shows one frame without a number, then the ball to the backstop", () => {
    const frames = stage([play({ event: "wild_pitch", batter: 101, pitches: 0, moves: [] })]);
    expect(frames[1]).toMatchObject({ pitch: 0, ball: null, ms: 190 });
    expect(frames[2]!.ball!.legs).toEqual([{ from: HOME, to: BACKSTOP, ms: 260, arc: 0 }]);
    expect(frames[2]!.ms).toBeCloseTo(0.55 * 260);
    expect(frames[3]!.ms).toBeCloseTo(0.45 * 260 + 550);
  });
});

describe("the result of a play", () => {
  it("moves the runners, scores for the batting team and tells the play", () => {
    const homer = play({
      event: "home_run",
      runs: 2,
      pitches: 1,
      bases: 0,
      moves: [
        { player: 104, from: 2, to: 4 },
        { player: 101, from: 0, to: 4 },
      ],
    });
    const frames = stage([homer], {}, testView({}, { bases: [null, 104, null] }));
    const result = frames[frames.length - 1]!;
    expect(result.tally.runs).toEqual([2, 0]);
    expect(result.tally.hits).toEqual([1, 0]);
    expect(result.tally.innings[0]).toEqual([2]);
    expect(result.tally.bases).toEqual([false, false, false]);
    expect(result.actors).toEqual([
      { id: 104, spot: 4, out: false },
      { id: 101, spot: 4, out: false },
    ]);
    expect(result.banner).toMatchObject({ title: "Home run", text: "H101 homers, H104 scores", tone: "good", big: true, runs: 2 });
    expect(result.ms).toBeCloseTo(0.45 * 1000 + 1100 + 350);
    expect(result.told).toBe(1);
    expect(frames[frames.length - 2]!.highlight).toBe(homeRunDirection(homer));
  });

  it("puts out a grounder's batter at first and a strikeout's at the plate; an error is the fielders'", () => {
    const out = stage([play({ event: "ground_out", zone: "SS" })]).at(-1)!;
    expect(out.actors).toEqual([{ id: 101, spot: 1, out: true }]);
    expect(out.tally.outs).toBe(1);
    const k = stage([play()]).at(-1)!;
    expect(k.actors).toEqual([{ id: 101, spot: 0, out: true }]);
    const error = stage([play({ event: "reached_on_error", zone: "2B", bases: 1, moves: [{ player: 101, from: 0, to: 1 }] })]).at(-1)!;
    expect(error.tally.errors).toEqual([0, 1]);
    expect(error.tally.bases).toEqual([true, false, false]);
  });

  it("runs scored for the opponent read bad; a single run on a single is not big", () => {
    const view = testView({ user_side: 1 });
    const single = play({ event: "single", zone: "LF", runs: 1, bases: 1, moves: [{ player: 103, from: 3, to: 4 }, { player: 101, from: 0, to: 1 }] });
    const banner = buildStageFrames(view, after(view, [single])).at(-1)!.banner!;
    expect(banner).toMatchObject({ tone: "bad", big: false, title: "Single" });
  });
});

describe("home runs", () => {
  it("leave by the same direction every time", () => {
    const hr = play({ event: "home_run", batter: 4567, inning: 3, outs: 0, runs: 1 });
    const first = stage([hr]).find((f) => f.ball?.gone)!.ball!;
    const again = stage([hr]).find((f) => f.ball?.gone)!.ball!;
    expect(first.legs).toEqual(again.legs);
    // (4567 × 7 + 3 × 3 + 0) mod 3 = 1: center field
    expect(first.legs[0]!.to).toEqual(HOME_RUN_EXITS.CF);
  });
});

describe("the end of a half", () => {
  const third = play({ outs: 2 });
  it("shows Middle after a top half and End after a bottom half", () => {
    expect(stage([third]).at(-1)!.banner).toMatchObject({ title: "Middle 1st", text: "Alder 0, Birch 0" });
    const bottom = testView({}, { top: false, inning: 4 });
    const frames = buildStageFrames(bottom, after(bottom, [play({ top: false, inning: 4, outs: 2 })]));
    expect(frames.at(-1)).toMatchObject({ ms: 900, banner: { title: "End 4th" } });
  });

  it("shows none when the out ends the game", () => {
    const frames = stage([third], { over: true });
    expect(frames.at(-1)!.banner!.title).toBe("Strikeout");
    expect(frames.at(-1)!.tally.over).toBe(true);
  });
});

describe("the initial frame", () => {
  it("has the runners, the batter due up and every play told; after the game no batter and no count", () => {
    const view = testView({}, { bases: [null, 105, null], plays: [play(), play()] });
    const frame = initialFrame(view);
    expect(frame.actors).toEqual([
      { id: 105, spot: 2, out: false },
      { id: 101, spot: 0, out: false },
    ]);
    expect(frame).toMatchObject({ told: 2, pitch: 0, ball: null, banner: null });
    const over = initialFrame(testView({}, { over: true, teams: [base.state.teams[0], { ...base.state.teams[1], pitcher: { id: 230, pitches: 99, limit: 90, fatigue: 2 } }] }));
    expect(over.actors).toEqual([]);
    expect(over.pitches).toBe(0);
  });
});
