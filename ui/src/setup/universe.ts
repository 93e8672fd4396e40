// The league a new game is built from, as League Setup holds it while the
// user realigns and edits it, and the universe it sends back to the native side.
import { fieldSizes, type Naming } from "../frame/api";

export interface UniverseSummary {
  id: string;
  name: string;
  builtin: boolean;
  programs: number;
  conferences: number;
  error: string | null;
}

export interface Conference {
  abbrev: string;
  name: string;
}

export interface Program {
  conference: string;
  school: string;
  nickname: string;
  city: string;
  state: string;
  lat: number;
  lon: number;
  prestige: number;
  primary: string;
  secondary: string;
}

export interface Universe {
  name: string;
  naming: Naming;
  conferences: Conference[];
  programs: Program[];
}

/** A conference of the working league; `key` is its abbreviation as loaded, or "new-<n>". */
export interface WorkingConference {
  key: string;
  abbrev: string;
  name: string;
}

/** One program of the working league; `key` is the school as loaded and never changes. */
export interface WorkingMember {
  key: string;
  school: string;
  nickname: string;
  prestige: number;
  primary: string;
  secondary: string;
  conference: string;
}

/** Edited programs by member key. */
export type Edits = ReadonlyMap<string, Program>;

export interface WorkingLeague {
  conferences: WorkingConference[];
  members: WorkingMember[];
}

export const MIN_CONFERENCE = 4;
export const MAX_ABBREV = 10;

export function memberOf(program: Program): WorkingMember {
  return {
    key: program.school,
    school: program.school,
    nickname: program.nickname,
    prestige: program.prestige,
    primary: program.primary,
    secondary: program.secondary,
    conference: program.conference,
  };
}

export function workingFrom(detail: Universe): WorkingLeague {
  return {
    conferences: detail.conferences.map((c) => ({ key: c.abbrev, abbrev: c.abbrev, name: c.name })),
    members: detail.programs.map(memberOf),
  };
}

// Conferences made on this screen count up for the whole life of the page,
// so a key is never reused even after a reset.
let conferenceCounter = 0;

export function newConferenceKey(): string {
  conferenceCounter += 1;
  return `new-${conferenceCounter}`;
}

/** "NEW", or "NEW" and the smallest number from 2 that no conference uses, ignoring case. */
export function newConferenceAbbrev(conferences: readonly WorkingConference[]): string {
  const taken = new Set(conferences.map((c) => c.abbrev.toLowerCase()));
  if (!taken.has("new")) return "NEW";
  for (let n = 2; ; n++) {
    if (!taken.has(`new${n}`)) return `NEW${n}`;
  }
}

export function memberCounts(members: readonly WorkingMember[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const m of members) counts.set(m.conference, (counts.get(m.conference) ?? 0) + 1);
  return counts;
}

export function isRealigned(detail: Universe, league: WorkingLeague): boolean {
  const loaded = new Map(detail.conferences.map((c) => [c.abbrev, c] as const));
  for (const c of league.conferences) {
    const was = loaded.get(c.key);
    if (!was || was.abbrev !== c.abbrev || was.name !== c.name) return true;
  }
  return league.members.some((m, i) => detail.programs[i]?.conference !== m.conference);
}

/** The realignment problems, in conference order, each message once. */
export function conferenceProblems(
  conferences: readonly WorkingConference[],
  members: readonly WorkingMember[],
): string[] {
  const counts = memberCounts(members);
  const problems: string[] = [];
  conferences.forEach((c, index) => {
    const a = c.abbrev.trim();
    const n = counts.get(c.key) ?? 0;
    if (a === "" || c.name.trim() === "") problems.push("Every conference needs an abbreviation and a name");
    else if (a.length > MAX_ABBREV) problems.push(`${a}: 10 characters at most`);
    if (n >= 1 && n < MIN_CONFERENCE) problems.push(`${a === "" ? "A conference" : a} has ${n}; the minimum is 4`);
    const lower = a.toLowerCase();
    if (a !== "" && conferences.slice(0, index).some((earlier) => earlier.abbrev.trim().toLowerCase() === lower)) {
      problems.push(`Two conferences use ${a}`);
    }
  });
  return [...new Set(problems)];
}

/** The universe sent to `tier_universe`, `create_save` and `save_universe`. */
export function buildUniverse(detail: Universe, league: WorkingLeague, edits: Edits, name?: string): Universe {
  const byKey = new Map(league.conferences.map((c) => [c.key, c] as const));
  const used = new Set(league.members.map((m) => m.conference));
  const memberByKey = new Map(league.members.map((m) => [m.key, m] as const));
  return {
    name: name ?? detail.name,
    naming: detail.naming,
    conferences: league.conferences
      .filter((c) => used.has(c.key))
      .map((c) => ({ abbrev: c.abbrev.trim(), name: c.name.trim() })),
    programs: detail.programs.map((loaded) => {
      const program = edits.get(loaded.school) ?? loaded;
      const member = memberByKey.get(loaded.school);
      const conference = member ? byKey.get(member.conference) : undefined;
      return { ...program, conference: conference ? conference.abbrev.trim() : program.conference };
    }),
  };
}

/** The field kept when a universe has fewer programs than the field. */
export function fieldFor(field: number, programs: number): number {
  if (field <= programs) return field;
  return fieldSizes.find((size) => size <= programs) ?? 8;
}

export function fieldChoices(programs: number): number[] {
  const choices = fieldSizes.filter((size) => size <= programs);
  return choices.length > 0 ? choices : [8];
}

/** Whether a saved program matches the loaded one in every field but the conference. */
export function sameProgram(a: Program, b: Program): boolean {
  return (
    a.school === b.school &&
    a.nickname === b.nickname &&
    a.city === b.city &&
    a.state === b.state &&
    a.lat === b.lat &&
    a.lon === b.lon &&
    a.prestige === b.prestige &&
    a.primary === b.primary &&
    a.secondary === b.secondary
  );
}
