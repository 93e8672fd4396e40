// The `season_week_report` reply and the texts the week report dialog makes of it.
import type { Id } from "../../frame/api";
import { EN_DASH, formatInnings, formatPer27, formatRate } from "../../format/format";
import { paceLabels } from "../home/homeExtras";

export interface WeekGame {
  game_id: Id;
  weekday: string;
  runs_for: number;
  runs_against: number;
}

export interface WeekSeries {
  week: number;
  opponent_id: Id;
  opponent: string;
  home: boolean;
  conference: boolean;
  rival: boolean;
  games: WeekGame[];
  verdict: string | null;
}

export interface WeekHitter {
  player_id: Id;
  name: string;
  position: string;
  program_id: Id;
  school: string;
  pa: number;
  ab: number;
  h: number;
  doubles: number;
  triples: number;
  hr: number;
  rbi: number;
  r: number;
  bb: number;
  sb: number;
  so: number;
  ops: number;
}

export interface WeekPitcher {
  player_id: Id;
  name: string;
  program_id: Id;
  school: string;
  games: number;
  starts: number;
  outs: number;
  h: number;
  er: number;
  bb: number;
  so: number;
  w: number;
  l: number;
  sv: number;
}

export interface TeamOdds {
  conf_title: number;
  field: number;
  cws: number;
}

export type Pace = keyof typeof paceLabels;

export interface RaceRow {
  program_id: Id;
  school: string;
  conf_w: number;
  conf_l: number;
  w: number;
  l: number;
  place: number;
  prior: number | null;
}

export interface WeekNote {
  program_id: Id;
  school: string;
  label: string;
  title: string;
}

export interface NextGame {
  week: number;
  weekday: string;
  opponent_id: Id;
  opponent: string;
  home: boolean;
  conference: boolean;
}

interface BeforeAfter<T> {
  before: T | null;
  after: T | null;
}

export interface WeekReport {
  from_week: number;
  to_week: number;
  title: string;
  series: WeekSeries[];
  w: number;
  l: number;
  conf_w: number;
  conf_l: number;
  record: [number, number];
  conf_record: [number, number];
  streak: number;
  conference: string;
  rpi: BeforeAfter<number>;
  place: BeforeAfter<number>;
  games_back: number;
  odds: BeforeAfter<TeamOdds>;
  pace: BeforeAfter<Pace>;
  goal_rpi: number | null;
  hitters: WeekHitter[];
  pitcher: WeekPitcher | null;
  cold: WeekHitter | null;
  honor_hitter: WeekHitter | null;
  honor_pitcher: WeekPitcher | null;
  race: RaceRow[];
  berths: number;
  notes: WeekNote[];
  next: NextGame[];
  next_records: Array<[Id, number, number, number | null]>;
  last: boolean;
}

export type Tone = "good" | "bad" | undefined;

export interface Mark {
  text: string;
  tone: Tone;
}

const single = (from: number, to: number) => from === to;

/** The dialog's label, from the weeks asked for (not the clamped ones). */
export function dialogLabel(from: number, to: number): string {
  return single(from, to) ? `Week ${to} report` : `Weeks ${from}${EN_DASH}${to} report`;
}

export function bandEyebrow(r: WeekReport): string {
  const weeks = single(r.from_week, r.to_week) ? `Week ${r.to_week}` : `Weeks ${r.from_week}${EN_DASH}${r.to_week}`;
  return r.series.some((s) => s.conference) ? `${weeks} · ${r.conference}` : weeks;
}

/** The band's line after the bold span record: season, conference record, streak. */
export function bandLine(r: WeekReport): { span: string | null; rest: string } {
  const span = r.w + r.l > 0 ? (single(r.from_week, r.to_week) ? "this week" : "in the span") : null;
  let rest = `${r.record[0]}-${r.record[1]}`;
  if (r.conf_record[0] + r.conf_record[1] > 0) rest += ` · ${r.conf_record[0]}-${r.conf_record[1]} ${r.conference}`;
  if (r.streak !== 0) rest += ` · ${r.streak > 0 ? "W" : "L"}${Math.abs(r.streak)}`;
  return { span, rest };
}

/** A rank's move: up (lower number) is good. */
export function climb(before: number | null, after: number | null): Mark | null {
  if (before === null || after === null || before === after) return null;
  return after < before ? { text: `▲${before - after}`, tone: "good" } : { text: `▼${after - before}`, tone: "bad" };
}

export function percent(p: number): string {
  if (p >= 0.995) return ">99%";
  if (p > 0 && p < 0.005) return "<1%";
  return `${Math.round(p * 100)}%`;
}

export function oddsChange(before: number, after: number): Mark | null {
  const points = Math.round((after - before) * 100);
  if (points === 0) return null;
  return points > 0 ? { text: `▲${points}`, tone: "good" } : { text: `▼${-points}`, tone: "bad" };
}

export function rpiSub(r: WeekReport): string {
  return r.rpi.before === null ? "First ranking" : `From ${r.rpi.before}`;
}

export function placeSub(r: WeekReport): string {
  if (r.place.after === null) return "Conference play ahead";
  if (r.games_back > 0) return `${r.games_back} GB`;
  return r.place.after === 1 ? "Leads" : "Tied for first";
}

export function paceText(pace: Pace): string {
  return paceLabels[pace][0];
}

export function mandateSub(r: WeekReport): string {
  const { before, after } = r.pace;
  if (before !== null && after !== null && before !== after) return `Was ${paceText(before)}`;
  const rank = r.rpi.after;
  const goal = r.goal_rpi;
  if (rank === null || goal === null) return "";
  if (rank === goal) return "On the line";
  return rank < goal ? `Inside by ${goal - rank}` : `${rank - goal} spots out`;
}

const won = (g: WeekGame) => g.runs_for > g.runs_against;

/** A series' verdict tone: by its games won, none for a single game or an even split. */
export function verdictTone(games: readonly WeekGame[]): Tone {
  if (games.length < 2) return undefined;
  const wins = games.filter(won).length;
  if (wins * 2 > games.length) return "good";
  return wins * 2 < games.length ? "bad" : undefined;
}

export function chipResult(g: WeekGame): Mark {
  return won(g) ? { text: "W", tone: "good" } : { text: "L", tone: "bad" };
}

/** "HR" for one, "2 HR" for more, nothing for none. */
function counted(n: number, label: string): string[] {
  if (n === 0) return [];
  return [n === 1 ? label : `${n} ${label}`];
}

export function hitterLine(h: WeekHitter): string {
  return [
    `${h.h}-${h.ab}`,
    ...counted(h.hr, "HR"),
    ...counted(h.triples, "3B"),
    ...counted(h.doubles, "2B"),
    ...(h.rbi > 0 ? [`${h.rbi} RBI`] : []),
    ...counted(h.sb, "SB"),
    ...counted(h.bb, "BB"),
  ].join(", ");
}

export function pitcherLine(p: WeekPitcher): string {
  const record = [...(p.w > 0 ? [`${p.w}-${p.l}`] : []), ...(p.sv > 0 ? [`${p.sv} SV`] : [])];
  if (record.length === 0 && p.l > 0) record.push(`0-${p.l}`);
  return [...record, `${formatInnings(p.outs)} IP`, `${p.h} H`, `${p.er} ER`, `${p.bb} BB`, `${p.so} K`].join(", ");
}

export const formatOps = (ops: number) => formatRate(ops, 1);
export const formatEra = (p: Pick<WeekPitcher, "er" | "outs">) => (p.outs === 0 ? "—" : formatPer27(p.er, p.outs));
export const formatAvg = (h: Pick<WeekHitter, "h" | "ab">) => formatRate(h.h, h.ab);

/** Conference games behind the table's first row, "—" when none. */
export function raceGamesBack(first: RaceRow, row: RaceRow): string {
  const gb = (first.conf_w - row.conf_w + (row.conf_l - first.conf_l)) / 2;
  return gb > 0 ? String(gb) : "—";
}

export const raceStarted = (race: readonly RaceRow[]) => race.some((r) => r.conf_w + r.conf_l > 0);

export interface NextRun {
  opponent_id: Id;
  opponent: string;
  home: boolean;
  days: string;
  record: string;
}

/** The longest run of next games against one opponent, the later one on ties. */
export function nextRun(r: Pick<WeekReport, "next" | "next_records">): NextRun | null {
  const runs: NextGame[][] = [];
  for (const game of r.next) {
    const run = runs[runs.length - 1];
    if (run && run[0]!.opponent_id === game.opponent_id) run.push(game);
    else runs.push([game]);
  }
  let best: NextGame[] | null = null;
  for (const run of runs) if (!best || run.length >= best.length) best = run;
  if (!best) return null;
  const first = best[0]!;
  const last = best[best.length - 1]!;
  const entry = r.next_records.find(([id]) => id === first.opponent_id);
  const [w, l, rank] = entry ? [entry[1], entry[2], entry[3]] : [0, 0, null];
  return {
    opponent_id: first.opponent_id,
    opponent: first.opponent,
    home: first.home,
    days: best.length > 1 ? `${first.weekday}${EN_DASH}${last.weekday}` : first.weekday,
    record: rank === null ? `${w}-${l}` : `${w}-${l} · RPI ${rank}`,
  };
}

export const footerButton = (r: Pick<WeekReport, "last" | "to_week">) => (r.last ? "Postseason" : `Week ${r.to_week + 1}`);

/** When each part enters, in ms from the reply's arrival. */
export function entranceTimes(r: WeekReport) {
  const sections: string[] = ["band", "tiles"];
  if (r.series.length > 0) sections.push("results");
  if (r.hitters.length > 0 || r.pitcher) sections.push("players");
  if (r.notes.length > 0) sections.push("notes");
  if (r.honor_hitter || r.honor_pitcher) sections.push("honors");
  if (raceStarted(r.race)) sections.push("race");
  sections.push("footer");
  const at = (name: string) => 160 + 120 * Math.max(0, sections.indexOf(name));
  const seriesStep = Math.min(90, 900 / Math.max(1, r.series.length));
  return { at, seriesStep, cardStep: 90, noteStep: 60 };
}
