// What the Home screen works out from its replies.
import type { Id } from "../../frame/api";
import { formatInnings, formatSigned } from "../../format/format";
import type { ScheduleRow, StandingGroup, StandingRow } from "../../frame/shell/types";
import type { BoxBattingLine, BoxPitchingLine } from "../box/boxScore";
import { stageWeek } from "../box/BoxScorePanel";
import { isPlayed } from "../schedule/scheduleRows";
import type { StarterLine } from "../preview/preview";

export interface WeekGame {
  game_id: Id;
  day: number;
  week: number;
  weekday: string;
  stage: string;
  home: boolean;
  conference: boolean;
  opponent_id: Id;
  ours: StarterLine;
  theirs: StarterLine;
}

export interface HomeWeek {
  games: WeekGame[];
  rpi: Array<{ week: number; rank: number }>;
}

export interface RpiMove {
  program_id: Id;
  school: string;
  w: number;
  l: number;
  rank: number;
  prior: number | null;
}

export interface RankedRow extends StandingRow {
  rpi_rank?: number | null;
}

/** The series of the week: the most frequent opponent, the later one on ties. */
export function splitSeries(games: readonly WeekGame[]): { series: WeekGame[]; others: WeekGame[] } {
  const counts = new Map<Id, number>();
  for (const g of games) counts.set(g.opponent_id, (counts.get(g.opponent_id) ?? 0) + 1);
  let pick = games[0]?.opponent_id;
  for (const g of games) if ((counts.get(g.opponent_id) ?? 0) >= (counts.get(pick) ?? 0)) pick = g.opponent_id;
  return { series: games.filter((g) => g.opponent_id === pick), others: games.filter((g) => g.opponent_id !== pick) };
}

export function gameLabel(g: Pick<ScheduleRow, "stage" | "week" | "weekday">): string {
  return g.stage === "regular" ? `Wk ${g.week} · ${g.weekday}` : `${stageWeek(g.stage, g.week)} · ${g.weekday}`;
}

export const playedGames = (rows: readonly ScheduleRow[]) => rows.filter(isPlayed);
export const won = (g: ScheduleRow) => (g.runs_for as number) > (g.runs_against as number);

export function recordOf(games: readonly ScheduleRow[]): string {
  const w = games.filter(won).length;
  return `${w}-${games.length - w}`;
}

/** Home and road records of the played regular-season games. */
export function homeRoad(rows: readonly ScheduleRow[]): { home: string; road: string } {
  const regular = playedGames(rows).filter((g) => g.stage === "regular");
  return { home: recordOf(regular.filter((g) => g.home)), road: recordOf(regular.filter((g) => !g.home)) };
}

/** The run of equal results at the end, "W3" or "L2"; empty before the first game. */
export function streakOf(played: readonly ScheduleRow[]): { text: string; win: boolean } {
  const last = played[played.length - 1];
  if (!last) return { text: "", win: false };
  const win = won(last);
  let n = 0;
  for (let i = played.length - 1; i >= 0 && won(played[i]) === win; i -= 1) n += 1;
  return { text: `${win ? "W" : "L"}${n}`, win };
}

/** Column heights of the run differential chart, in percent. */
export function differentialHeights(played: readonly ScheduleRow[]): number[] {
  const diffs = played.map((g) => (g.runs_for as number) - (g.runs_against as number));
  const largest = Math.max(1, ...diffs.map(Math.abs));
  return diffs.map((d) => Math.max(8, (Math.abs(d) / largest) * 100));
}

export function signed(v: number): string {
  return formatSigned(v);
}

/** Points of the RPI sparkline in a 120 × 44 box, the best rank on top. */
export function sparkPoints(ranks: readonly number[]): Array<[number, number]> {
  const n = ranks.length;
  const best = Math.min(...ranks);
  const worst = Math.max(...ranks);
  return ranks.map((rank, i) => [
    n === 1 ? 115 : 5 + (i * 110) / (n - 1),
    best === worst ? 22 : 5 + ((rank - best) / (worst - best)) * 34,
  ]);
}

/** The rows of the conference panel, with null where positions are skipped. */
export function conferenceSlice<R extends { program_id: Id }>(rows: readonly R[], programId: Id): Array<R | null> {
  const p = rows.findIndex((r) => r.program_id === programId);
  if (rows.length <= 9 || p < 0) return [...rows];
  const from = Math.max(0, Math.min(p - 2, rows.length - 5));
  const keep = new Set<number>([0, 1, 2, 3]);
  for (let i = from; i < from + 5; i += 1) keep.add(i);
  const out: Array<R | null> = [];
  let last = -1;
  for (const i of [...keep].sort((a, b) => a - b)) {
    if (i !== last + 1) out.push(null);
    out.push(rows[i]);
    last = i;
  }
  return out;
}

export function gamesBack(leader: StandingRow, row: StandingRow): string {
  const gb = (leader.conf_w - row.conf_w + (row.conf_l - leader.conf_l)) / 2;
  return gb <= 0 ? "—" : String(gb);
}

export function rpiTop(groups: readonly StandingGroup[]): RankedRow[] {
  return groups
    .flatMap((g) => g.rows as RankedRow[])
    .filter((r) => typeof r.rpi_rank === "number")
    .sort((a, b) => (a.rpi_rank as number) - (b.rpi_rank as number))
    .slice(0, 10);
}

const gain = (m: RpiMove) => (m.prior ?? m.rank) - m.rank;

export function risers(moves: readonly RpiMove[]): RpiMove[] {
  return moves.filter((m) => gain(m) > 0).sort((a, b) => gain(b) - gain(a) || a.rank - b.rank).slice(0, 5);
}

export function fallers(moves: readonly RpiMove[]): RpiMove[] {
  return moves.filter((m) => gain(m) < 0).sort((a, b) => gain(a) - gain(b) || b.rank - a.rank).slice(0, 5);
}

export function moveText(m: RpiMove): string {
  const g = gain(m);
  return g === 0 ? "" : `${g > 0 ? "▲" : "▼"}${Math.abs(g)}`;
}

function countPart(n: number, abbr: string): string {
  return n === 1 ? `, ${abbr}` : n > 1 ? `, ${n} ${abbr}` : "";
}

/** The program's best batting line of a game and its one-line summary. */
export function starOf(lines: readonly BoxBattingLine[]): { line: BoxBattingLine; text: string } | null {
  let best: BoxBattingLine | null = null;
  let bestScore = -Infinity;
  for (const b of lines) {
    const score = b.h + b.doubles + 2 * b.triples + 3 * b.hr + b.rbi + 0.5 * (b.r + b.bb + b.sb);
    if (score > bestScore) {
      best = b;
      bestScore = score;
    }
  }
  if (!best) return null;
  const text =
    `${best.h}-${best.ab}` +
    countPart(best.hr, "HR") +
    countPart(best.triples, "3B") +
    countPart(best.doubles, "2B") +
    (best.rbi > 0 ? `, ${best.rbi} RBI` : "") +
    countPart(best.sb, "SB");
  return { line: best, text };
}

/** The pitcher tile: the decision holder, else the first pitcher. */
export function pitcherOf(lines: readonly BoxPitchingLine[]): { line: BoxPitchingLine; label: string; text: string } | null {
  const line = lines.find((p) => p.decision === "W" || p.decision === "L") ?? lines[0];
  if (!line) return null;
  const label = line.decision === "W" ? "Win" : line.decision === "L" ? "Loss" : line.decision === "S" ? "Save" : "Start";
  return { line, label, text: `${formatInnings(line.outs)} IP, ${line.h} H, ${line.er} ER, ${line.so} K` };
}

export interface LeaderCategory {
  stat: string;
  format: string;
  rows: Array<{ player_id: Id; name: string; value: number }>;
}

export function formatLeader(format: string, value: number): string {
  switch (format) {
    case "avg":
      return value.toFixed(3).replace(/^0\./, ".");
    case "pct":
      return `${(value * 100).toFixed(1)}%`;
    case "era":
      return value.toFixed(2);
    case "dec1":
      return value.toFixed(1);
    case "ip":
      return formatInnings(value);
    default:
      return String(value);
  }
}

export const LEADER_STATS = ["AVG", "HR", "RBI", "ERA", "SO", "SV"];

export function leaderTiles(reply: { batting: LeaderCategory[]; pitching: LeaderCategory[] }): LeaderCategory[] {
  const all = [...reply.batting, ...reply.pitching].filter((c) => c.rows.length > 0);
  return LEADER_STATS.flatMap((stat) => all.filter((c) => c.stat === stat));
}
