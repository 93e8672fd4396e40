// The "More sims" choices of the regular season's Sim Week button.
import { api, type GameState } from "../frame/api";
import type { MenuEntry, ScheduleRow } from "../frame/shell/types";

const WEEKEND = new Set(["Fri", "Sat", "Sun"]);

export function weekMenu(week: number, schedule: readonly ScheduleRow[]): MenuEntry[] {
  const regular = schedule.filter((g) => g.stage === "regular");
  const toWeek = (v: number) => () => api.sim<GameState>({ to_week: v });
  const entries: MenuEntry[] = [];

  const conference = regular.find((g) => g.conference);
  if (conference && conference.week > week + 1) {
    entries.push({
      value: "conference",
      label: "Sim to Conference Play",
      sub: `Week ${conference.week}`,
      run: toWeek(conference.week),
    });
  }

  const last = Math.max(week, ...regular.map((g) => g.week));
  for (let v = week + 1; v <= last; v++) {
    const weekend = regular.find((g) => g.week === v && WEEKEND.has(g.weekday));
    entries.push({
      value: `week-${v}`,
      label: `Sim to Week ${v}`,
      sub: weekend ? `${weekend.home ? "vs" : "at"} ${weekend.opponent}` : "Bye",
      run: toWeek(v),
    });
  }

  entries.push({ value: "end", label: "Sim to End of Season", run: () => api.sim<GameState>("phase") });
  return entries;
}
