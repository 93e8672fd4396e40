// The national tiles of the Timeline view, read from the newest-first season list.
import type { Id } from "../../frame/api";
import type { TimelineYear } from "../historyReplies";

export interface TimelineTiles {
  seasons: number;
  differentChampions: number;
  /** Highest title count and its holder; ties go to the one champion earliest in the list. */
  mostTitles: number;
  mostTitlesSchool: string | null;
  yourTitles: number;
  /** Seasons whose champion also won the season listed after it. */
  repeats: number;
}

export function timelineTiles(years: readonly TimelineYear[], programId: Id): TimelineTiles {
  const counts = new Map<Id, { n: number; school: string }>();
  for (const y of years) {
    if (!y.champion) continue;
    const c = counts.get(y.champion.program_id);
    if (c) c.n += 1;
    else counts.set(y.champion.program_id, { n: 1, school: y.champion.school });
  }
  // Map order is first appearance, so a strict > keeps the earliest holder on a tie.
  let most = 0;
  let mostSchool: string | null = null;
  for (const c of counts.values()) {
    if (c.n > most) {
      most = c.n;
      mostSchool = c.school;
    }
  }
  let repeats = 0;
  for (let i = 0; i + 1 < years.length; i += 1) {
    const a = years[i]!.champion;
    const b = years[i + 1]!.champion;
    if (a && b && a.program_id === b.program_id) repeats += 1;
  }
  return {
    seasons: years.length,
    differentChampions: counts.size,
    mostTitles: most,
    mostTitlesSchool: mostSchool,
    yourTitles: counts.get(programId)?.n ?? 0,
    repeats,
  };
}

export function repeatLine(repeats: number): string | undefined {
  if (repeats <= 0) return undefined;
  return `${repeats} repeat ${repeats === 1 ? "title" : "titles"} league-wide`;
}
