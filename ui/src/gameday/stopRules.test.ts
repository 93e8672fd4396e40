import { describe, expect, it } from "vitest";
import type { GameAction } from "../frame/api";
import type { LiveState } from "./gameView";
import type { GameDayStops } from "./settings";
import { stopReason } from "./stopRules";
import { testView } from "./testView";

const pitcherChange: GameAction = { kind: "pitcher", id: 131 };

function view(state: Partial<LiveState>, runs: [number, number] = [0, 0]) {
  const v = testView({}, state);
  v.state.teams[0].runs = runs[0];
  v.state.teams[1].runs = runs[1];
  return v;
}

describe("auto-play stop rules", () => {
  it.each<[string, Partial<LiveState>, [number, number], GameAction | null, GameDayStops, string | null | undefined]>([
    ["the end of the game, without a reason", { over: true, advice: pitcherChange }, [0, 0], null, "chances", null],
    ["new staff advice", { advice: pitcherChange }, [0, 0], null, "advice", "Staff advice"],
    ["advice already seen plays on", { advice: pitcherChange }, [0, 0], pitcherChange, "advice", undefined],
    ["a runner on second with RISP stops", { bases: [null, 7, null] }, [0, 0], null, "chances", "Scoring chance"],
    ["a runner on third with Advice plays on", { bases: [null, null, 7] }, [0, 0], null, "advice", undefined],
    ["a runner on first only plays on", { bases: [7, null, null] }, [0, 0], null, "chances", undefined],
    ["Late stops in the 7th within two runs", { inning: 7 }, [3, 1], null, "late", "Late and close"],
    ["Late plays on with a three-run lead", { inning: 8 }, [4, 1], null, "late", undefined],
    ["Late plays on before the 7th", { inning: 6 }, [1, 1], null, "late", undefined],
    ["Late also stops for a scoring chance", { inning: 2, bases: [null, 7, null] }, [0, 0], null, "late", "Scoring chance"],
  ])("%s", (_, state, runs, remembered, stops, reason) => {
    expect(stopReason(view(state, runs), remembered, stops)).toBe(reason);
  });
});
