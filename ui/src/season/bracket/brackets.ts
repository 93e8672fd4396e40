// The `brackets` reply and what the Postseason screen works out from it.
import type { Id } from "../../frame/api";
import { renameTerms as n } from "../../format/naming";

export type BracketStage = "conference" | "regional" | "super" | "cws" | "final";

export interface BracketTeam {
  seed: number;
  program_id: Id;
  school: string;
  w: number;
  l: number;
}

export interface BracketGame {
  id: Id;
  slot: number;
  day: number;
  home_id: Id;
  away_id: Id;
  home_runs: number | null;
  away_runs: number | null;
}

export interface Bracket {
  id: Id;
  stage: BracketStage;
  number: number;
  name: string;
  format: "double_elim" | "series" | "single";
  champion_id: Id | null;
  teams: BracketTeam[];
  games: BracketGame[];
}

export const STAGE_ORDER: readonly BracketStage[] = ["conference", "regional", "super", "cws", "final"];

export function bracketPlayed(g: BracketGame): boolean {
  return g.home_runs !== null && g.away_runs !== null;
}

/** Losses that end a team's run in a bracket of this format. */
export function lossesOut(format: Bracket["format"]): number {
  return format === "single" ? 1 : 2;
}

export function isOut(b: Bracket, t: BracketTeam): boolean {
  if (b.champion_id !== null) return b.champion_id !== t.program_id;
  return t.l >= lossesOut(b.format);
}

export function byStage(a: Bracket, b: Bracket): number {
  return STAGE_ORDER.indexOf(a.stage) - STAGE_ORDER.indexOf(b.stage) || a.id - b.id;
}

export function shortStage(b: Bracket): string {
  switch (b.stage) {
    case "conference":
      return b.name;
    case "regional":
      return "Regional";
    case "super":
      return "Super";
    case "cws":
      return n("CWS");
    default:
      return "Finals";
  }
}

/** Bug labels by slot in a double-elimination bracket. */
const DOUBLE_ELIM = ["G1", "G2", "Elim", "Winners", "Elim", "Final", "If Nec."];

export function bugLabel(format: Bracket["format"], slot: number): string {
  if (format === "single") return "Final";
  if (format === "double_elim" && slot >= 1 && slot <= DOUBLE_ELIM.length) return DOUBLE_ELIM[slot - 1];
  return `G${slot}`;
}

export interface ConferenceGroup {
  abbrev: string;
  brackets: Bracket[];
  champion: Id | null;
  left: number;
}

/** Conference brackets grouped by conference, the championship first in each. */
export function conferenceGroups(brackets: readonly Bracket[]): ConferenceGroup[] {
  const by = new Map<number, Bracket[]>();
  for (const b of brackets) {
    if (b.stage !== "conference") continue;
    const key = Math.floor(b.number / 10);
    by.set(key, [...(by.get(key) ?? []), b]);
  }
  return [...by.values()].map((list) => {
    const sorted = [...list].sort((a, b) => (a.number % 10) - (b.number % 10));
    const abbrev = sorted[0].name.replace(/ (Championship|Tournament|Pod \d+)$/, "");
    const final = sorted.find((b) => b.number % 10 === 0) ?? (sorted.length === 1 ? sorted[0] : undefined);
    const alive = new Set<Id>();
    for (const b of sorted) for (const t of b.teams) if (!isOut(b, t)) alive.add(t.program_id);
    return { abbrev, brackets: sorted, champion: final?.champion_id ?? null, left: alive.size };
  });
}

/** A bracket is a pod of a conference that has two double-elimination brackets. */
export function isPod(b: Bracket, all: readonly Bracket[]): boolean {
  if (b.stage !== "conference" || b.format !== "double_elim") return false;
  const conf = Math.floor(b.number / 10);
  return all.filter((o) => o.stage === "conference" && o.format === "double_elim" && Math.floor(o.number / 10) === conf).length >= 2;
}

export type RunState = "Won" | "Out" | "Live";

export function runState(b: Bracket, programId: Id): RunState {
  if (b.champion_id === programId) return "Won";
  const team = b.teams.find((t) => t.program_id === programId);
  if (b.champion_id !== null || (team && isOut(b, team))) return "Out";
  return "Live";
}

export interface NextGame {
  home: boolean;
  opponent_id: Id;
  opponent: string;
  stage: string;
}

export type RunStatus =
  | { kind: "champion" | "missed" | "tbd" | "awaiting"; text: string }
  | { kind: "out" | "won"; text: string }
  | { kind: "next"; game: NextGame };

export function runStatus(standing: string | null | undefined, mine: readonly Bracket[], all: readonly Bracket[], next: NextGame | null, programId: Id): RunStatus {
  const current = mine[mine.length - 1];
  if (standing === "champion") return { kind: "champion", text: n("National Champions") };
  if (standing === "out") {
    return current && current.stage !== "conference"
      ? { kind: "out", text: `Eliminated — ${current.name}` }
      : { kind: "missed", text: "Missed the Field" };
  }
  if (next) return { kind: "next", game: next };
  if (current && current.champion_id === programId) return { kind: "won", text: `Won the ${current.name}` };
  if (all.some((b) => b.stage === "regional" || b.stage === "super" || b.stage === "cws")) return { kind: "tbd", text: "Next round TBD" };
  return { kind: "awaiting", text: "Awaiting the Field" };
}
