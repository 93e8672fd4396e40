import { describe, expect, it } from "vitest";
import type { Play, Substitution } from "./gameView";
import { playText, substitutionText } from "./playText";
import { play } from "./testView";

const names = (id: number) => ({ 1: "Ames", 2: "Boyd", 3: "Cole", 4: "Dunn" })[id] ?? "—";
const p = (extra: Partial<Play>) => play({ batter: 1, moves: [], ...extra });

describe("play texts", () => {
  it.each<[string, Partial<Play>, string]>([
    ["a strikeout", { event: "strikeout", moves: [{ player: 1, from: 0, to: 0 }] }, "Ames strikes out"],
    ["an intentional walk", { event: "intentional_walk" }, "Ames walked intentionally"],
    ["a ground-out to the catcher", { event: "ground_out", zone: "C" }, "Ames grounds out to catcher"],
    ["a single to short with a runner moving up", { event: "single", zone: "SS", moves: [{ player: 2, from: 1, to: 2 }] }, "Ames singles to short, Boyd to second"],
    ["a fly-out without a zone", { event: "fly_out" }, "Ames flies out"],
    ["an error by the left fielder", { event: "reached_on_error", zone: "LF" }, "Ames reaches on an error by the left fielder"],
    ["an error without a zone", { event: "reached_on_error" }, "Ames reaches on an error by the defense"],
    ["a grand slam", { event: "home_run", runs: 4, moves: [1, 2, 3, 4].map((id, k) => ({ player: id, from: k === 0 ? 0 : k, to: 4 })) }, "Ames hits a grand slam, Boyd, Cole and Dunn score"],
    ["a solo homer names nobody scoring", { event: "home_run", runs: 1, moves: [{ player: 1, from: 0, to: 4 }] }, "Ames homers"],
    [
      "a fielder's choice at the plate",
      { event: "fielders_choice", moves: [{ player: 2, from: 3, to: 0 }, { player: 1, from: 0, to: 1 }] },
      "Ames reaches on a fielder's choice, Boyd out at home",
    ],
    [
      "a runner thrown out on a double",
      { event: "double", zone: "RF", moves: [{ player: 2, from: 1, to: 0 }, { player: 1, from: 0, to: 2 }] },
      "Ames doubles to right, Boyd thrown out at home",
    ],
    ["a sacrifice fly", { event: "sac_fly", zone: "CF", runs: 1, moves: [{ player: 2, from: 3, to: 4 }] }, "Ames hits a sacrifice fly to center, Boyd scores"],
    ["a steal of third", { event: "stolen_base", moves: [{ player: 1, from: 2, to: 3 }] }, "Ames steals third"],
    ["a steal of home", { event: "stolen_base", moves: [{ player: 1, from: 3, to: 4 }] }, "Ames steals a base, Ames scores"],
    ["caught stealing from first", { event: "caught_stealing", moves: [{ player: 1, from: 1, to: 0 }] }, "Ames caught stealing second"],
    ["caught stealing without a mover", { event: "caught_stealing" }, "Ames caught stealing first"],
    ["a wild pitch that scores a run unseen", { event: "wild_pitch", runs: 1 }, "Wild pitch, a run scores"],
    ["runs with no moves", { event: "single", runs: 2 }, "Ames singles, 2 runs score"],
  ])("%s", (_, extra, text) => {
    expect(playText(p(extra), names)).toBe(text);
  });
});

describe("substitution texts", () => {
  const sub = (kind: Substitution["kind"], position: Substitution["position"]): Substitution => ({
    at: 3,
    inning: 2,
    top: false,
    team: 1,
    kind,
    player_in: 1,
    player_out: 2,
    position,
  });
  it.each<[Substitution["kind"], Substitution["position"], string]>([
    ["pitcher", null, "Ames pitching for Boyd"],
    ["pinch_hitter", "DH", "Ames pinch hits for Boyd"],
    ["pinch_runner", "1B", "Ames pinch runs for Boyd"],
    ["defense", "SS", "Ames in at SS for Boyd"],
    ["switch", "CF", "Ames to CF, Boyd trades with him"],
  ])("%s", (kind, position, text) => {
    expect(substitutionText(sub(kind, position), names)).toBe(text);
  });
});
