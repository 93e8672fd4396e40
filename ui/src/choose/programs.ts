// The program list of the Choose a Program screen: filters and the split of
// the coach's 100 rating points.
import type { Id } from "../frame/api";
import type { SchoolColors } from "../frame/theme";

export interface ProgramEntry {
  id: Id;
  school: string;
  nickname: string;
  conference: string;
  city: string;
  state: string;
  prestige: number;
  team_ovr: number;
  colors: SchoolColors;
}

export type PrestigeFilter = "all" | "elite" | "contender" | "build";

export const prestigeFilters: ReadonlyArray<{
  value: PrestigeFilter;
  label: string;
  title: string;
  test: (prestige: number) => boolean;
}> = [
  { value: "all", label: "All", title: "Every program", test: () => true },
  { value: "elite", label: "Elite", title: "Prestige 80+", test: (p) => p >= 80 },
  { value: "contender", label: "Contender", title: "Prestige 60–79", test: (p) => p >= 60 && p < 80 },
  { value: "build", label: "Build", title: "Prestige under 60", test: (p) => p < 60 },
];

export const SPLIT_TOTAL = 100;
export const RATING_FLOOR = 1;
export const RATING_MAX = 50;
export const defaultSplit = [34, 33, 33] as const;

/** The program of highest prestige; a tie goes to the first in list order. */
export function topProgram(list: readonly ProgramEntry[]): ProgramEntry | undefined {
  return [...list].sort((a, b) => b.prestige - a.prestige)[0];
}

const collator = new Intl.Collator(undefined, { numeric: true });

export function conferenceOptions(list: readonly ProgramEntry[]): Array<{ value: string; label: string; sub: string }> {
  const counts = new Map<string, number>();
  for (const p of list) counts.set(p.conference, (counts.get(p.conference) ?? 0) + 1);
  return [
    { value: "", label: "All conferences", sub: String(list.length) },
    ...[...counts.keys()]
      .sort((a, b) => collator.compare(a, b))
      .map((abbrev) => ({ value: abbrev, label: abbrev, sub: String(counts.get(abbrev)) })),
  ];
}

export function inConference(list: readonly ProgramEntry[], conference: string): ProgramEntry[] {
  return conference === "" ? [...list] : list.filter((p) => p.conference === conference);
}

export function matchesSearch(program: ProgramEntry, search: string): boolean {
  const query = search.trim().toLowerCase();
  if (query === "") return true;
  return [program.school, program.nickname, program.city, program.state].join(" ").toLowerCase().includes(query);
}
