// What the conference page derives from the standings, the program list and
// the records metadata: the shown block, its members, the RPI figures, the
// promotion zones and the scoreboard's member games.
import type { Id } from "../frame/api";
import type { ConferenceStandings, StandingsRow } from "../standings/types";

export interface MetaConference {
  id: Id;
  name: string;
  abbrev: string;
}

export interface ConferenceProgram {
  id: Id;
  school: string;
  nickname: string;
  city?: string;
  state?: string;
  prestige: number;
  team_ovr?: number;
}

export interface Member extends ConferenceProgram {
  record: StandingsRow;
}

/** The standings block of the conference; an empty stand-in when only the records know it. */
export function conferenceBlock(
  standings: readonly ConferenceStandings[],
  conferences: readonly MetaConference[],
  abbrev: string,
): ConferenceStandings | undefined {
  const block = standings.find((b) => b.abbrev === abbrev);
  if (block) return block;
  const known = conferences.find((c) => c.abbrev === abbrev);
  if (!known) return undefined;
  return { conference_id: known.id, name: known.name, abbrev: known.abbrev, berths: 0, tier: null, up: 0, down: 0, rows: [] };
}

/** The programs with a row in the block, in the program list's order. */
export function conferenceMembers(programs: readonly ConferenceProgram[], block: ConferenceStandings): Member[] {
  const rows = new Map(block.rows.map((r) => [r.program_id, r]));
  const members: Member[] = [];
  for (const p of programs) {
    const record = rows.get(p.id);
    if (record) members.push({ ...p, record });
  }
  return members;
}

export function averageRpi(block: ConferenceStandings): number | null {
  const ranks = block.rows.map((r) => r.rpi_rank).filter((r): r is number => r !== null);
  return ranks.length === 0 ? null : ranks.reduce((a, b) => a + b, 0) / ranks.length;
}

/** The block's place among the blocks with an average RPI; equal averages share the better place. */
export function rpiPosition(
  standings: readonly ConferenceStandings[],
  block: ConferenceStandings,
): { position: number; of: number } | null {
  const mine = averageRpi(block);
  if (mine === null) return null;
  const averages = standings.map(averageRpi).filter((a): a is number => a !== null);
  return { position: 1 + averages.filter((a) => a < mine).length, of: averages.length };
}

export function rankedRows(block: ConferenceStandings): StandingsRow[] {
  return block.rows.filter((r) => r.rpi_rank !== null).sort((a, b) => (a.rpi_rank as number) - (b.rpi_rank as number));
}

export function conferencePlayStarted(block: ConferenceStandings): boolean {
  return block.rows.some((r) => r.conf_w + r.conf_l > 0);
}

export type Zone = "up" | "down" | null;

/** The promotion or relegation zone of the row at a 0-based index. */
export function zoneOf(block: Pick<ConferenceStandings, "up" | "down" | "rows">, index: number): Zone {
  const place = index + 1;
  if (place <= (block.up ?? 0)) return "up";
  if (place > block.rows.length - (block.down ?? 0)) return "down";
  return null;
}

export function meanOvr(members: readonly Member[]): number | null {
  if (members.length === 0) return null;
  return members.reduce((sum, m) => sum + (m.team_ovr ?? 0), 0) / members.length;
}

/** The five members with the best roster rating, ties by school. */
export function strongestMembers(members: readonly Member[], count = 5): Member[] {
  return [...members]
    .sort((a, b) => (b.team_ovr ?? 0) - (a.team_ovr ?? 0) || a.school.localeCompare(b.school))
    .slice(0, count);
}

export function matchesProgram(member: ConferenceProgram, query: string): boolean {
  const text = query.trim().toLowerCase();
  const haystack = [member.school, member.nickname, member.city ?? "", member.state ?? ""].join(" ").toLowerCase();
  return haystack.includes(text);
}

export function locationOf(member: Pick<ConferenceProgram, "city" | "state">): string {
  return [member.city, member.state].filter((part) => part !== undefined && part !== "").join(", ");
}

export interface BoardGame {
  id: Id;
  day: number;
  weekday: string;
  home_id: Id;
  away_id: Id;
  home_runs: number | null;
  away_runs: number | null;
  conference: boolean;
}

export const ALL_DAYS = "all";
export type GamesFilter = "all" | "conference";

export function memberGames<G extends BoardGame>(games: readonly G[], block: ConferenceStandings): G[] {
  const ids = new Set(block.rows.map((r) => r.program_id));
  return games.filter((g) => ids.has(g.home_id) || ids.has(g.away_id));
}

/** The distinct days of the games, earliest first. */
export function gameDays(games: readonly BoardGame[]): { day: number; weekday: string }[] {
  const days = new Map<number, string>();
  for (const g of games) if (!days.has(g.day)) days.set(g.day, g.weekday);
  return [...days].sort((a, b) => a[0] - b[0]).map(([day, weekday]) => ({ day, weekday }));
}

export function shownGames<G extends BoardGame>(games: readonly G[], day: number | typeof ALL_DAYS, filter: GamesFilter): G[] {
  return games.filter((g) => (day === ALL_DAYS || g.day === day) && (filter === "all" || g.conference));
}

const finished = (g: BoardGame) => g.home_runs !== null && g.away_runs !== null;

/** The picked final if it is in view, else the user's first final, else the first final. */
export function chosenGame<G extends BoardGame>(shown: readonly G[], picked: Id | null, programId: Id): G | undefined {
  const finals = shown.filter(finished);
  return (
    finals.find((g) => g.id === picked) ??
    finals.find((g) => g.home_id === programId || g.away_id === programId) ??
    finals[0]
  );
}
