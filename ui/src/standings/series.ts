// What the standings detail panel reads from a program's schedule.
import type { Id } from "../frame/api";
import type { ScheduleRow } from "../frame/shell/types";

export interface Series {
  week: number;
  opponent_id: Id;
  opponent: string;
  home: boolean;
  games: number;
}

/** The last ten games that have a score, in schedule order. */
export function lastTen(schedule: readonly ScheduleRow[]): ScheduleRow[] {
  return schedule.filter((g) => g.runs_for !== null && g.runs_against !== null).slice(-10);
}

/** The regular-season conference games not yet played, as series in schedule order. */
export function remainingSeries(schedule: readonly ScheduleRow[]): Series[] {
  const out: Series[] = [];
  for (const g of schedule) {
    if (g.stage !== "regular" || !g.conference || g.runs_for !== null) continue;
    const last = out[out.length - 1];
    if (last && last.week === g.week && last.opponent_id === g.opponent_id && last.home === g.home) last.games += 1;
    else out.push({ week: g.week, opponent_id: g.opponent_id, opponent: g.opponent, home: g.home, games: 1 });
  }
  return out;
}
