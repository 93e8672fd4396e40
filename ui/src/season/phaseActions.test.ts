import { afterEach, describe, expect, it, vi } from "vitest";
import { api, type GameState } from "../frame/api";
import type { PhaseActionInput, ScheduleRow } from "../frame/shell/types";
import { phaseActions, phaseAdvance } from "./phaseActions";
import { weekMenu } from "./weekMenu";

afterEach(() => vi.restoreAllMocks());

function state(patch: Partial<GameState> = {}): GameState {
  return {
    naming: {},
    save_id: "s",
    name: "S",
    year: 2027,
    phase: "preseason",
    user_program_id: 1,
    transfers_enabled: false,
    next_day: null,
    week: null,
    can_advance: false,
    recruiting_week: 0,
    signing_wave: 0,
    game_day: null,
    standing: null,
    promotion: 0,
    ...patch,
  };
}

function input(game: Partial<GameState>, patch: Partial<PhaseActionInput> = {}): PhaseActionInput {
  return {
    game: state(game),
    view: "home",
    has: () => true,
    picksLeft: 0,
    done: { positions: false, training: true, lineup: false, schedule: false },
    lineupSet: true,
    budgetDirty: false,
    coachPoints: 0,
    schedule: [],
    leftovers: { pitches: 0, scouts: 0 },
    weekReport: null,
    ...patch,
  };
}

const labels = (i: PhaseActionInput) => phaseActions(i).map((a) => a.label);

function game(id: number, week: number, weekday: string, opponent: string, extra: Partial<ScheduleRow> = {}): ScheduleRow {
  const day = (week - 1) * 7 + ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"].indexOf(weekday);
  return {
    id,
    day,
    week,
    weekday,
    stage: "regular",
    home: true,
    conference: false,
    opponent_id: id + 100,
    opponent,
    runs_for: null,
    runs_against: null,
    ...extra,
  };
}

describe("phase actions", () => {
  it("hides everything behind Game Day or Resume Game", () => {
    expect(phaseActions(input({ phase: "regular_season", game_day: { game_id: 9, started: true } }))).toEqual([
      { label: "Resume Game", go: "game", primary: true, icon: "play" },
    ]);
    expect(labels(input({ phase: "postseason", game_day: { game_id: 9, started: false } }))).toEqual(["Game Day"]);
  });

  it.each([
    [{ phase: "regular_season", can_advance: true }, "home", ["Start Postseason"]],
    [{ phase: "regular_season", week: 3 }, "home", ["Play Next Game", "Sim Week 3"]],
    [{ phase: "postseason", can_advance: true }, "home", ["Season Review"]],
    [{ phase: "postseason", standing: "alive" }, "home", ["Sim Day", "Play Next Game"]],
    [{ phase: "postseason", standing: "out" }, "home", ["Sim this Round"]],
    [{ phase: "postseason_wrap" }, "phase", ["National Review"]],
    [{ phase: "postseason_wrap" }, "national", ["Conference Summary"]],
    [{ phase: "postseason_wrap", promotion: 0 }, "conference-summary", ["Awards"]],
    [{ phase: "postseason_wrap", promotion: 2 }, "conference-summary", ["Promotion & Relegation"]],
    [{ phase: "postseason_wrap" }, "promotion", ["Awards"]],
    [{ phase: "postseason_wrap" }, "awards", ["Evaluation"]],
    [{ phase: "postseason_wrap", can_advance: true }, "evaluation", ["Continue to Budget"]],
    [{ phase: "postseason_wrap" }, "evaluation", ["Take a Job to Continue"]],
    [{ phase: "postseason_wrap" }, "home", ["Choose Your Next Job"]],
    [{ phase: "program_investment" }, "phase", ["Continue to Roster Turnover"]],
    [{ phase: "roster_attrition" }, "phase", ["Continue to Cut Players"]],
    [{ phase: "roster_attrition" }, "cuts", ["Start Recruiting"]],
    [{ phase: "recruiting", can_advance: true, recruiting_week: 6 }, "phase", ["Continue to Class Rankings"]],
    [{ phase: "recruiting", recruiting_week: 5 }, "phase", ["Auto-Sign Rest"]],
    [{ phase: "recruiting", recruiting_week: 2 }, "phase", ["End Week 2"]],
    [{ phase: "class_rankings" }, "phase", ["Continue to Development"]],
    [{ phase: "development", year: 2031 }, "phase", ["Start 2032 Preseason"]],
  ] as const)("%o on %s offers %o", (g, view, expected) => {
    expect(labels(input(g as Partial<GameState>, { view }))).toEqual(expected);
  });

  it("makes Play Next Game the main action only for a team still alive in the postseason", () => {
    const [simDay, play] = phaseActions(input({ phase: "postseason", standing: "alive" }));
    expect(simDay).toMatchObject({ icon: "play", sim: true });
    expect(simDay!.primary).toBeFalsy();
    expect(simDay!.menu!.map((m) => m.label)).toEqual(["Sim this Round", "Sim to End of Postseason"]);
    expect(play).toMatchObject({ primary: true, sim: true, icon: "lineup" });
    const [round] = phaseActions(input({ phase: "postseason", standing: "out" }));
    expect(round).toMatchObject({ primary: true, icon: "forward", title: "Finish the current round across all brackets" });
    expect(round!.menu!.map((m) => m.label)).toEqual(["Sim Day", "Sim to End of Postseason"]);
  });

  it("puts the week report first in the regular season", () => {
    const report = { label: "Week 2 Report", icon: "news" as const, open: () => {} };
    expect(labels(input({ phase: "regular_season", week: 3 }, { weekReport: report }))).toEqual([
      "Week 2 Report",
      "Play Next Game",
      "Sim Week 3",
    ]);
  });

  it("calls the commands each button stands for", async () => {
    const reply = state();
    const advance = vi.spyOn(api, "advance").mockResolvedValue(reply);
    const sim = vi.spyOn(api, "sim").mockResolvedValue(reply);
    const signing = vi.spyOn(api, "finishSigning").mockResolvedValue(reply);
    await phaseActions(input({ phase: "class_rankings" }))[0]!.run!();
    expect(advance).toHaveBeenCalledTimes(1);
    await phaseActions(input({ phase: "regular_season", week: 1 }))[1]!.run!();
    expect(sim).toHaveBeenLastCalledWith("week");
    const [round] = phaseActions(input({ phase: "postseason", standing: "out" }));
    await round!.run!();
    expect(sim).toHaveBeenLastCalledWith("round");
    await round!.menu![1]!.run();
    expect(sim).toHaveBeenLastCalledWith("phase");
    await phaseActions(input({ phase: "recruiting", recruiting_week: 5 }))[0]!.run!();
    expect(signing).toHaveBeenCalledTimes(1);
  });
});

describe("confirmations", () => {
  it("asks before starting the season with picks left or no lineup", () => {
    const start = (patch: Partial<PhaseActionInput>) =>
      phaseActions(input({}, { view: "schedule", ...patch }))[0]!.confirm;
    expect(start({})).toBeUndefined();
    expect(start({ picksLeft: 1 })).toBe("Start With 1 Pick Unused");
    expect(start({ picksLeft: 3, lineupSet: false })).toBe("Start With 3 Picks Unused, Staff Lineup");
    expect(start({ lineupSet: false, done: { positions: false, training: true, lineup: true, schedule: false } })).toBeUndefined();
    // Without a lineup screen the staff's lineup is no warning.
    expect(start({ lineupSet: false, has: (view) => view !== "lineup" })).toBeUndefined();
  });

  it("names only the recruiting actions left, in the singular for one", () => {
    const end = (pitches: number, scouts: number) =>
      phaseActions(input({ phase: "recruiting", recruiting_week: 3 }, { leftovers: { pitches, scouts } }))[0]!;
    expect(end(0, 0).confirm).toBeUndefined();
    expect(end(1, 0)).toMatchObject({
      confirm: "End With 1 Pitch Unused",
      title: "You haven't used every action this week",
    });
    expect(end(2, 3).confirm).toBe("End With 2 Pitches and 3 Scouts Unused");
  });

  it("warns of unplaced coach points and an unset budget", () => {
    const review = (points: number) =>
      phaseActions(input({ phase: "postseason_wrap", can_advance: true }, { view: "career", coachPoints: points }))[0]!
        .confirm;
    expect(review(0)).toBeUndefined();
    expect(review(1)).toBe("Continue With 1 Point Unplaced");
    expect(review(4)).toBe("Continue With 4 Points Unplaced");
    const budget = phaseActions(input({ phase: "program_investment" }, { budgetDirty: true }))[0]!;
    expect(budget).toMatchObject({
      confirm: "Drop Unset Budget and Continue",
      title: "The sliders hold an amount you haven't set",
    });
    expect(phaseActions(input({ phase: "postseason_wrap" }, { view: "evaluation" }))[0]!.disabled).toBe(true);
  });
});

describe("the phase's advance", () => {
  it.each([
    [{ phase: "preseason" }, "Start Season"],
    [{ phase: "regular_season", week: 3 }, null],
    [{ phase: "regular_season", can_advance: true }, "Start Postseason"],
    [{ phase: "postseason", standing: "alive" }, null],
    [{ phase: "postseason", can_advance: true }, "Season Review"],
    [{ phase: "postseason_wrap" }, null],
    [{ phase: "postseason_wrap", can_advance: true }, "Continue to Budget"],
    [{ phase: "program_investment" }, "Continue to Roster Turnover"],
    [{ phase: "roster_attrition" }, "Start Recruiting"],
    [{ phase: "recruiting", recruiting_week: 2 }, null],
    [{ phase: "recruiting", can_advance: true }, "Continue to Class Rankings"],
    [{ phase: "class_rankings" }, "Continue to Development"],
    [{ phase: "development", year: 2031 }, "Start 2032 Preseason"],
    [{ phase: "roster_attrition", game_day: { game_id: 3, started: false } }, null],
  ] as const)("%o advances with %s", (g, label) => {
    const advance = phaseAdvance(input(g as Partial<GameState>));
    expect(advance?.label ?? null).toBe(label);
    if (advance) expect(advance).toMatchObject({ primary: true, icon: "next" });
  });

  it("carries the confirmations the advance buttons ask with", () => {
    expect(phaseAdvance(input({ phase: "preseason" }, { picksLeft: 2 }))!.confirm).toBe("Start With 2 Picks Unused");
    expect(phaseAdvance(input({ phase: "postseason_wrap", can_advance: true }, { coachPoints: 1 }))!.confirm).toBe(
      "Continue With 1 Point Unplaced",
    );
    expect(phaseAdvance(input({ phase: "program_investment" }, { budgetDirty: true }))!.confirm).toBe(
      "Drop Unset Budget and Continue",
    );
  });
});

describe("preseason steps", () => {
  const done = (keys: string[]) => ({
    positions: keys.includes("positions"),
    training: keys.includes("training"),
    lineup: keys.includes("lineup"),
    schedule: keys.includes("schedule"),
  });

  it.each([
    ["phase", [], "Positions", "positions"],
    ["positions", [], "Training", "training"],
    ["training", [], "Lineup & Staff", "lineup"],
    ["lineup", [], "Schedule", "schedule"],
    ["home", ["positions", "training"], "Lineup & Staff", "lineup"],
    ["roster", ["positions", "training", "lineup", "schedule"], "Schedule", "schedule"],
  ] as const)("from %s with %o done goes on to %s", (view, keys, label, go) => {
    const actions = phaseActions(input({}, { view, done: done([...keys]) }));
    expect(actions.map((a) => a.label)).toEqual(["Start Season", label]);
    expect(actions[0]!.primary).toBeFalsy();
    expect(actions[1]).toMatchObject({ go, primary: true, icon: "next" });
  });

  it("makes Start Season the main action on the schedule", () => {
    expect(phaseActions(input({}, { view: "schedule" }))).toMatchObject([
      { label: "Start Season", primary: true, icon: "next" },
    ]);
  });
});

describe("week menu", () => {
  const schedule = [
    game(1, 1, "Tue", "Alder"),
    game(2, 1, "Fri", "Birch"),
    game(3, 2, "Tue", "Cedar"),
    game(4, 2, "Sat", "Dogwood", { home: false }),
    game(5, 4, "Fri", "Elm", { conference: true }),
    game(6, 5, "Fri", "Fir", { conference: true }),
    game(7, 5, "Sat", "Fir", { stage: "conference" }),
  ];

  it("offers conference play, each later week with its weekend game, and the end", () => {
    const menu = weekMenu(1, schedule);
    expect(menu.map((m) => [m.value, m.label, m.sub])).toEqual([
      ["conference", "Sim to Conference Play", "Week 4"],
      ["week-2", "Sim to Week 2", "at Dogwood"],
      ["week-3", "Sim to Week 3", "Bye"],
      ["week-4", "Sim to Week 4", "vs Elm"],
      ["week-5", "Sim to Week 5", "vs Fir"],
      ["end", "Sim to End of Season", undefined],
    ]);
  });

  it("leaves out conference play when it starts next week", () => {
    expect(weekMenu(3, schedule)[0]!.value).toBe("week-4");
    expect(weekMenu(2, schedule)[0]!.value).toBe("conference");
  });

  it("in the last week offers only the end", () => {
    expect(weekMenu(5, schedule).map((m) => m.value)).toEqual(["end"]);
  });

  it("sims to the chosen week", async () => {
    const sim = vi.spyOn(api, "sim").mockResolvedValue(state());
    await weekMenu(1, schedule)[0]!.run();
    expect(sim).toHaveBeenLastCalledWith({ to_week: 4 });
    await weekMenu(1, schedule).at(-1)!.run();
    expect(sim).toHaveBeenLastCalledWith("phase");
  });
});
