// When the weekly report opens: a state that finished more regular-season
// weeks than the last one seen for its save and year.
import type { GameState } from "../api";
import { gameDayOf } from "./phases";
import type { ScheduleRow } from "./types";

export function completedWeeks(state: GameState): number | null {
  if (state.phase !== "regular_season") return null;
  if (state.can_advance === true || state.week === null) return 99;
  return state.week - 1;
}

// Kept for the life of the page, so reopening a save does not replay reports.
const seen = new Map<string, number>();

export function forgetSeenWeeks(): void {
  seen.clear();
}

/** The weeks `weeksToReport` will give for the state, without recording its count. */
export function pendingReport(state: GameState): { from: number; to: number } | null {
  const count = completedWeeks(state);
  const last = seen.get(`${state.save_id}:${state.year}`);
  if (count === null || last === undefined || gameDayOf(state) || count <= last) return null;
  return count >= 1 ? { from: last + 1, to: count } : null;
}

/** Records the state's count; gives the weeks to report when it moved on. */
export function weeksToReport(state: GameState): { from: number; to: number } | null {
  const count = completedWeeks(state);
  if (count === null) return null;
  const key = `${state.save_id}:${state.year}`;
  const last = seen.get(key);
  if (last === undefined) {
    seen.set(key, count);
    return null;
  }
  const weeks = pendingReport(state);
  if (!gameDayOf(state) && count > last) seen.set(key, count);
  return weeks;
}

/** Whether applying `next` after `previous` opens the weekly report. */
export function reportWillOpen(previous: GameState, next: GameState): boolean {
  const before = completedWeeks(previous);
  const after = completedWeeks(next);
  return !gameDayOf(next) && before !== null && after !== null && after > before;
}

function finished(row: ScheduleRow): boolean {
  return row.runs_for !== null && row.runs_for !== undefined && row.runs_against !== null && row.runs_against !== undefined;
}

/** The week of the "Week <W> Report" action, or null when there is none. */
export function reportWeek(state: GameState, schedule: readonly ScheduleRow[]): number | null {
  const count = completedWeeks(state);
  if (count === null || gameDayOf(state)) return null;
  const played = schedule.filter((row) => row.stage === "regular" && finished(row)).map((row) => row.week);
  const week = Math.min(count, played.length > 0 ? Math.max(...played) : 0);
  return week > 0 ? week : null;
}

export interface ResultToast {
  title: string;
  body: string;
  tone?: "good" | "bad";
}

/** The toast after games were played, from the schedule before and after. */
export function resultToast(before: readonly ScheduleRow[], after: readonly ScheduleRow[]): ResultToast | null {
  const done = new Set(before.filter(finished).map((row) => row.id));
  const played = after.filter(finished);
  const fresh = played.filter((row) => !done.has(row.id));
  if (fresh.length === 0) return null;
  const won = (row: ScheduleRow) => row.runs_for! > row.runs_against!;
  const wins = played.filter(won).length;
  const body = `${wins}-${played.length - wins} overall`;
  if (fresh.length === 1) {
    const game = fresh[0]!;
    const result = won(game) ? "W" : "L";
    return {
      title: `${result} ${game.runs_for}-${game.runs_against} ${game.home ? "vs" : "at"} ${game.opponent}`,
      body,
      tone: won(game) ? "good" : "bad",
    };
  }
  const freshWins = fresh.filter(won).length;
  const freshLosses = fresh.length - freshWins;
  const tone = freshWins > freshLosses ? "good" : freshLosses > freshWins ? "bad" : undefined;
  return { title: `Went ${freshWins}-${freshLosses}`, body, tone };
}
