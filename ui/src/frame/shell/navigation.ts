// The shell's navigation entries for a state, and the view actually shown.
import type { GameState } from "../api";
import type { IconName } from "../../controls/Icon";
import { gameDayOf, phaseIndex, phaseScreens } from "./phases";
import type { PreseasonDone, ViewKey } from "./types";

export type NavGroup = "Team" | "League" | "Office";

export interface NavEntry {
  key: ViewKey;
  label: string;
  icon: IconName;
  task: boolean;
  group?: NavGroup;
  badge?: number;
  done?: boolean;
}

export const preseasonTasks: ReadonlyArray<{ key: "positions" | "training" | "lineup" | "schedule"; label: string; icon: IconName }> = [
  { key: "positions", label: "Positions", icon: "positions" },
  { key: "training", label: "Training", icon: "training" },
  { key: "lineup", label: "Lineup & Staff", icon: "lineup" },
  { key: "schedule", label: "Schedule", icon: "calendar" },
];

export interface NavInput {
  game: GameState;
  view: ViewKey;
  /** Whether a screen for the view exists in this phase. */
  has: (view: ViewKey) => boolean;
  picksLeft: number | null;
  done: PreseasonDone;
  coachPoints: number;
}

function promotionOn(game: GameState): boolean {
  return typeof game.promotion === "number" && game.promotion > 0;
}

export function navEntries({ game, view, has, picksLeft, done, coachPoints }: NavInput): NavEntry[] {
  const phase = game.phase;
  const list: NavEntry[] = [];
  const task = (key: ViewKey, label: string, icon: IconName, extra: Partial<NavEntry> = {}) =>
    list.push({ key, label, icon, task: true, ...extra });
  const plain = (key: ViewKey, label: string, icon: IconName, group?: NavGroup) =>
    list.push({ key, label, icon, task: false, group });

  if (gameDayOf(game) || view === "game") task("game", "Game Day", "play");
  const phaseScreen = phaseScreens[phase];
  if (phaseScreen) task("phase", phaseScreen.label, phaseScreen.icon);
  if (phase === "postseason") task("postseason", "Postseason", "bracket");
  if (phase === "roster_attrition") task("cuts", "Cut Players", "scissors");
  if (phase === "preseason") {
    for (const t of preseasonTasks) {
      const badge = t.key === "training" && picksLeft !== null && picksLeft > 0 ? picksLeft : undefined;
      task(t.key, t.label, t.icon, { badge, done: done[t.key] });
    }
  }
  if (phase === "postseason_wrap") {
    task("national", "National Review", "national");
    task("conference-summary", "Conference Summary", "conference");
    if (promotionOn(game)) task("promotion", "Promotion & Relegation", "promotion");
    task("awards", "Awards", "trophy");
    task("evaluation", "Evaluation", "gauge", { badge: coachPoints > 0 ? coachPoints : undefined });
  }
  plain("home", "Home", "home");
  plain("my-program", "Program", "pennant", "Team");
  if (phase !== "preseason") plain("schedule", "Schedule", "calendar", "Team");
  plain("roster", "Roster", "roster", "Team");
  if (phase !== "preseason") plain("lineup", "Lineup", "lineup", "Team");
  plain("stats", "Stats", "stats", "Team");
  if (phase !== "program_investment") plain("finances", "Finances", "money", "Team");
  plain("scoreboard", "Scoreboard", "news", "League");
  plain("standings", "Standings", "standings", "League");
  plain("rankings", "Rankings", "rankings", "League");
  plain("leaderboards", "Leaderboards", "podium", "League");
  if (phaseIndex(phase) > phaseIndex("postseason")) plain("postseason", "Postseason", "bracket", "League");
  if (phase === "development") plain("class-rankings", "Class Rankings", "recruit", "League");
  plain("career", "Career", "career", "Office");
  plain("history", "History", "history", "Office");

  return list.filter((entry) => entry.key === "home" || has(entry.key));
}

/** The view shown: a view that no longer fits the state falls back to Home. */
export function effectiveView(game: GameState, view: ViewKey, has: (view: ViewKey) => boolean): ViewKey {
  const phase = game.phase;
  const wrap = phase === "postseason_wrap";
  const fits = (() => {
    switch (view) {
      case "phase":
        return phaseScreens[phase] !== undefined;
      case "cuts":
        return phase === "roster_attrition";
      case "positions":
      case "training":
        return phase === "preseason";
      case "class-rankings":
        return phase === "development";
      case "promotion":
        return wrap && promotionOn(game);
      case "national":
      case "conference-summary":
      case "awards":
      case "evaluation":
        return wrap;
      default:
        return true;
    }
  })();
  return fits && (view === "home" || has(view)) ? view : "home";
}
