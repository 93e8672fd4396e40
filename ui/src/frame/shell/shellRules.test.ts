import { afterEach, describe, expect, it } from "vitest";
import { gameState } from "../root/fakeNative";
import { displayWeek, eyebrowBase, withRecord } from "./eyebrow";
import { effectiveView, navEntries, type NavInput } from "./navigation";
import { phaseLabel, startView } from "./phases";
import { readVisits, visitsKey, writeVisits } from "./preseasonVisits";
import type { ScheduleRow, StandingRow, ViewKey } from "./types";
import { completedWeeks, forgetSeenWeeks, reportWeek, reportWillOpen, resultToast, weeksToReport } from "./weekReport";

const all = () => true;
const none = { positions: false, training: false, lineup: false, schedule: false };

function entries(overrides: Partial<NavInput> & { game: NavInput["game"] }) {
  return navEntries({ view: "home", has: all, picksLeft: null, done: none, coachPoints: 0, ...overrides });
}

describe("navigation entries", () => {
  it("lead with the preseason tasks, badges and done marks", () => {
    const list = entries({
      game: gameState({ phase: "preseason", week: null }),
      picksLeft: 3,
      done: { positions: true, training: false, lineup: false, schedule: false },
    });
    expect(list.slice(0, 6).map((e) => [e.key, e.label, e.task])).toEqual([
      ["phase", "Preview", true],
      ["positions", "Positions", true],
      ["training", "Training", true],
      ["lineup", "Lineup & Staff", true],
      ["schedule", "Schedule", true],
      ["home", "Home", false],
    ]);
    expect(list[1]!.done).toBe(true);
    expect(list[2]!.badge).toBe(3);
    // The Team entries for schedule and lineup stand only outside preseason.
    expect(list.filter((e) => e.key === "schedule")).toHaveLength(1);
  });

  it("list the season review tasks, with promotion only when the league plays it", () => {
    const wrap = (promotion: number) =>
      entries({ game: gameState({ phase: "postseason_wrap", promotion }), coachPoints: 2 })
        .filter((e) => e.task)
        .map((e) => e.key);
    expect(wrap(0)).toEqual(["phase", "national", "conference-summary", "awards", "evaluation"]);
    expect(wrap(2)).toContain("promotion");
    const evaluation = entries({ game: gameState({ phase: "postseason_wrap" }), coachPoints: 2 }).find(
      (e) => e.key === "evaluation",
    );
    expect(evaluation!.badge).toBe(2);
  });

  it("show Game Day while a game is on and the league postseason after it", () => {
    const regular = entries({ game: gameState({ game_day: { game_id: 4, started: false } }) });
    expect(regular[0]!.key).toBe("game");
    expect(regular.find((e) => e.key === "postseason")).toBeUndefined();
    const later = entries({ game: gameState({ phase: "recruiting" }) });
    expect(later.find((e) => e.key === "postseason")).toMatchObject({ group: "League", task: false });
    expect(entries({ game: gameState({ phase: "program_investment" }) }).find((e) => e.key === "finances")).toBeUndefined();
  });

  it("leave out every entry whose screen does not exist yet, but never Home", () => {
    const has = (v: ViewKey) => v === "standings";
    expect(entries({ game: gameState(), has }).map((e) => e.key)).toEqual(["home", "standings"]);
  });
});

describe("effective view", () => {
  it.each<[string, Partial<Parameters<typeof gameState>[0]>, ViewKey, ViewKey]>([
    ["phase-bound screen after the phase moved on", { phase: "roster_attrition" }, "training", "home"],
    ["promotion with promotion off", { phase: "postseason_wrap", promotion: 0 }, "promotion", "home"],
    ["promotion with promotion on", { phase: "postseason_wrap", promotion: 2 }, "promotion", "promotion"],
    ["phase view without a phase screen", { phase: "regular_season" }, "phase", "home"],
    ["cuts in roster turnover", { phase: "roster_attrition" }, "cuts", "cuts"],
    ["class rankings outside development", { phase: "recruiting" }, "class-rankings", "home"],
  ])("%s", (_, state, view, shown) => {
    expect(effectiveView(gameState(state), view, all)).toBe(shown);
  });

  it("falls back to Home for a screen that does not exist", () => {
    expect(effectiveView(gameState(), "standings", () => false)).toBe("home");
  });
});

describe("phases and eyebrow", () => {
  it("name the phases and their start views", () => {
    expect(phaseLabel("postseason_wrap")).toBe("Season Review");
    expect(phaseLabel("mystery")).toBe("mystery");
    expect(startView(gameState({ phase: "recruiting" }))).toBe("phase");
    expect(startView(gameState({ phase: "postseason" }))).toBe("postseason");
    expect(startView(gameState({ phase: "regular_season" }))).toBe("home");
    expect(startView(gameState({ phase: "preseason", game_day: { game_id: 1, started: true } }))).toBe("game");
  });

  it("builds the eyebrow with the recruiting week or wave and the record", () => {
    expect(eyebrowBase(gameState({ phase: "recruiting", recruiting_week: 2 }))).toBe("2027 · Recruiting · Week 2");
    expect(eyebrowBase(gameState({ phase: "recruiting", recruiting_week: 5, signing_wave: 1 }))).toBe(
      "2027 · Recruiting · Wave 2",
    );
    expect(eyebrowBase(gameState({ phase: "recruiting", recruiting_week: 6 }))).toBe("2027 · Recruiting");
    const row = { program_id: 7, school: "x", w: 12, l: 5, conf_w: 4, conf_l: 2 } as StandingRow;
    expect(withRecord("2027 · Regular Season", row)).toBe("2027 · Regular Season · 12-5 (4-2)");
    expect(withRecord("2027 · Preseason", { ...row, w: 0, l: 0 })).toBe("2027 · Preseason");
  });

  it.each([
    [{ week: 3 }, 2],
    [{ week: 1 }, 1],
    [{ week: 20 }, 14],
    [{ week: null, phase: "preseason" as const }, 1],
    [{ week: null, phase: "postseason" as const }, 14],
  ])("display week of %o is %i", (state, week) => {
    expect(displayWeek(gameState(state))).toBe(week);
  });
});

function game(id: number, week: number, runs: [number, number] | null, home = true): ScheduleRow {
  return {
    id,
    day: week * 7,
    week,
    weekday: "Fri",
    stage: "regular",
    home,
    conference: false,
    opponent_id: 100 + id,
    opponent: `Rival ${id}`,
    runs_for: runs?.[0] ?? null,
    runs_against: runs?.[1] ?? null,
  };
}

describe("weekly report", () => {
  afterEach(forgetSeenWeeks);

  it("counts completed weeks in the regular season only", () => {
    expect(completedWeeks(gameState({ week: 4 }))).toBe(3);
    expect(completedWeeks(gameState({ week: 4, can_advance: true }))).toBe(99);
    expect(completedWeeks(gameState({ week: null }))).toBe(99);
    expect(completedWeeks(gameState({ phase: "postseason" }))).toBeNull();
  });

  it("opens for the weeks finished since the last state seen of that save and year", () => {
    expect(weeksToReport(gameState({ week: 2 }))).toBeNull();
    expect(weeksToReport(gameState({ week: 2 }))).toBeNull();
    expect(weeksToReport(gameState({ week: 5, game_day: { game_id: 1, started: false } }))).toBeNull();
    expect(weeksToReport(gameState({ week: 5 }))).toEqual({ from: 2, to: 4 });
    expect(weeksToReport(gameState({ week: 3, save_id: "other" }))).toBeNull();
  });

  it("replaces the result toast only when the count rises without a game day", () => {
    const before = gameState({ week: 2 });
    expect(reportWillOpen(before, gameState({ week: 3 }))).toBe(true);
    expect(reportWillOpen(before, gameState({ week: 2 }))).toBe(false);
    expect(reportWillOpen(before, gameState({ week: 3, game_day: { game_id: 9, started: false } }))).toBe(false);
  });

  it("offers the report of the last week with a result", () => {
    const schedule = [game(1, 1, [3, 2]), game(2, 2, [1, 4]), game(3, 3, null)];
    expect(reportWeek(gameState({ week: 3 }), schedule)).toBe(2);
    expect(reportWeek(gameState({ week: 2 }), schedule)).toBe(1);
    expect(reportWeek(gameState({ week: 1 }), schedule)).toBeNull();
    expect(reportWeek(gameState({ week: 3, game_day: { game_id: 3, started: false } }), schedule)).toBeNull();
  });
});

describe("result toast", () => {
  const before = [game(1, 1, [5, 2]), game(2, 1, null), game(3, 1, null, false)];

  it("names one new game with its score and place", () => {
    expect(resultToast(before, [before[0]!, game(2, 1, [1, 3]), before[2]!])).toEqual({
      title: "L 1-3 vs Rival 2",
      body: "1-1 overall",
      tone: "bad",
    });
    expect(resultToast(before, [before[0]!, before[1]!, game(3, 1, [6, 0], false)])).toMatchObject({
      title: "W 6-0 at Rival 3",
      tone: "good",
    });
  });

  it("sums several games, with no tone for an even split, and nothing when none was played", () => {
    expect(resultToast(before, [before[0]!, game(2, 1, [4, 3]), game(3, 1, [0, 2], false)])).toEqual({
      title: "Went 1-1",
      body: "2-1 overall",
      tone: undefined,
    });
    expect(resultToast(before, before)).toBeNull();
  });
});

describe("preseason visits", () => {
  it("keep known task keys and read garbage as none", () => {
    writeVisits("dynasty", 2027, ["positions", "schedule"]);
    expect(readVisits("dynasty", 2027)).toEqual(["positions", "schedule"]);
    expect(readVisits("dynasty", 2028)).toEqual([]);
    localStorage.setItem(visitsKey("dynasty", 2027), JSON.stringify(["lineup", "budget", 3]));
    expect(readVisits("dynasty", 2027)).toEqual(["lineup"]);
    localStorage.setItem(visitsKey("dynasty", 2027), "{not json");
    expect(readVisits("dynasty", 2027)).toEqual([]);
  });
});
