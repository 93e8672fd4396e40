// The reply of the Game Day commands (game_day, start_game, game_action,
// game_sim), as the native side writes it, and the small readers the faces
// share.
import type { GameAction, Id } from "../frame/api";
import type { SchoolColors } from "../frame/theme";
import type { HitterSeasonLine, PitcherSeasonLine } from "../stats/teamStats";

export type Hand = "L" | "R" | "S";
export type HitterPosition = "C" | "1B" | "2B" | "SS" | "3B" | "LF" | "CF" | "RF" | "DH";
export type ListedPosition = HitterPosition | "SP" | "RP";
export type PlayCall = "normal" | "bunt" | "steal" | "walk";

export type PlayEvent =
  | "strikeout"
  | "walk"
  | "hit_by_pitch"
  | "single"
  | "double"
  | "triple"
  | "home_run"
  | "ground_out"
  | "fielders_choice"
  | "double_play"
  | "fly_out"
  | "sac_fly"
  | "line_out"
  | "reached_on_error"
  | "stolen_base"
  | "caught_stealing"
  | "wild_pitch"
  | "sac_bunt"
  | "intentional_walk";

export interface ViewTeam {
  program_id: Id;
  school: string;
  nickname: string;
  colors: SchoolColors;
  w: number;
  l: number;
}

export interface Readiness {
  percent: number;
  pitches_7_days: number;
  consecutive_days: number;
  pitched_today: boolean;
  start_available: boolean;
  relief_available: boolean;
  start_ready_in: number;
  relief_ready_in: number;
}

/** Season lines of the team stat tables. */
export type SeasonBatting = HitterSeasonLine;
export type SeasonPitching = PitcherSeasonLine;

export interface ViewPlayer {
  name: string;
  last: string;
  face_key: string;
  class: string;
  listed: ListedPosition;
  hand: Hand;
  /** Eight hitting ratings (contact, power, eye, speed, c_glove, if_glove, of_glove, arm) or five pitching ones. */
  ratings: number[];
  /** Hitters: C, 1B, 2B, SS, 3B, LF, CF, RF, DH; pitchers: as starter, in relief. */
  ovr: number[];
  condition: number | null;
  readiness: Readiness | null;
  limit: number | null;
  batting: SeasonBatting | null;
  pitching: SeasonPitching | null;
}

export interface LineupEntry {
  id: Id;
  position: HitterPosition;
}

export interface GameBattingLine {
  player_id: Id;
  position: HitterPosition | null;
  entered: "pinch_hitter" | "pinch_runner" | "defense" | null;
  pa: number;
  ab: number;
  r: number;
  h: number;
  doubles: number;
  triples: number;
  hr: number;
  rbi: number;
  bb: number;
  so: number;
  hbp: number;
  sb: number;
  cs: number;
  sf: number;
  sh: number;
  fo: number;
  po: number;
  a: number;
  e: number;
  oaa: number | null;
  rng: number | null;
  arm: number | null;
  frm: number | null;
  fld: number | null;
}

export interface GamePitchingLine {
  player_id: Id;
  started: boolean;
  outs: number;
  bf: number;
  pitches: number;
  h: number;
  r: number;
  er: number;
  bb: number;
  so: number;
  hbp: number;
  hr: number;
  def: number | null;
  decision: "W" | "L" | "S" | null;
}

export interface TeamState {
  lineup: LineupEntry[];
  up: number;
  pitcher: { id: Id; pitches: number; limit: number; fatigue: number | null };
  bench: Id[];
  bullpen: Id[];
  runs: number;
  hits: number;
  errors: number;
  innings: number[];
  batting: GameBattingLine[];
  pitching: GamePitchingLine[];
}

export interface PlayMove {
  player: Id;
  /** 0 the batter, 1 to 3 the base he started on. */
  from: number;
  /** 1 to 3 the base he reached, 4 scored, 0 put out. */
  to: number;
}

export interface Play {
  inning: number;
  top: boolean;
  batter: Id;
  pitcher: Id;
  event: PlayEvent;
  outs: number;
  runs: number;
  /** Bases occupied after the play: 1 first, 2 second, 4 third. */
  bases: number;
  pitches: number;
  zone: HitterPosition | null;
  moves: PlayMove[];
}

export interface Substitution {
  at: number;
  inning: number;
  top: boolean;
  team: 0 | 1;
  kind: "pitcher" | "pinch_hitter" | "pinch_runner" | "defense" | "switch";
  player_in: Id;
  player_out: Id;
  position: HitterPosition | null;
}

export interface PaOdds {
  reach: number | null;
  k: number | null;
  hr: number | null;
}

export interface CandidateOdds {
  id: Id;
  odds: PaOdds;
}

export interface LiveState {
  inning: number;
  top: boolean;
  outs: number;
  over: boolean;
  bases: [Id | null, Id | null, Id | null];
  teams: [TeamState, TeamState];
  plays: Play[];
  subs: Substitution[];
  calls: PlayCall[];
  advice: GameAction | null;
  odds: PaOdds | null;
  bench_odds: CandidateOdds[];
  pen_odds: CandidateOdds[];
}

export interface Slot {
  player_id: Id;
  position: HitterPosition;
}

export interface GameView {
  game_id: Id;
  started: boolean;
  stage: string;
  week: number;
  weekday: string;
  user_side: 0 | 1;
  teams: [ViewTeam, ViewTeam];
  players: Record<string, ViewPlayer>;
  state: LiveState;
  starters: Id[];
  card: Slot[];
  start_odds: CandidateOdds[];
  bat_odds: CandidateOdds[];
}

/** The user's pick for today's game: the starter and the batting order, null for the card's. */
export interface Pregame {
  starter: Id | null;
  order: Slot[] | null;
}

export const fieldOrder: readonly HitterPosition[] = ["C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH"];

export function player(view: GameView, id: Id | null | undefined): ViewPlayer | undefined {
  if (id === null || id === undefined) return undefined;
  return Object.hasOwn(view.players, String(id)) ? view.players[String(id)] : undefined;
}

/** A last name for texts, "—" for a player the view does not know. */
export function lastName(view: GameView, id: Id | null | undefined): string {
  return player(view, id)?.last ?? "—";
}

export function fullName(view: GameView, id: Id | null | undefined): string {
  return player(view, id)?.name ?? "—";
}

/** 0 away, 1 home: the side batting now. */
export function battingSide(state: LiveState): 0 | 1 {
  return state.top ? 0 : 1;
}

export function userBats(view: GameView): boolean {
  return battingSide(view.state) === view.user_side;
}

export function batterUp(state: LiveState): Id | null {
  const team = state.teams[battingSide(state)];
  return team.lineup[team.up]?.id ?? null;
}

/** His glove at a position: C the catcher's glove, the infield spots the infield glove, the outfield the outfield glove; none for DH. */
export function gloveAt(p: ViewPlayer | undefined, position: string): number | null {
  if (!p || p.ratings.length < 8) return null;
  if (position === "C") return p.ratings[4]!;
  if (position === "1B" || position === "2B" || position === "SS" || position === "3B") return p.ratings[5]!;
  if (position === "LF" || position === "CF" || position === "RF") return p.ratings[6]!;
  return null;
}

/** His rating at a hitting position, 0 when the view has none. */
export function ratingAt(p: ViewPlayer | undefined, position: string): number {
  const at = fieldOrder.indexOf(position as HitterPosition);
  return (at >= 0 ? p?.ovr[at] : undefined) ?? 0;
}

/** A chance as a whole percentage. */
export function percent(value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return "—";
  return `${Math.round(value * 100)}%`;
}

export function oddsFor(list: readonly CandidateOdds[], id: Id): PaOdds | undefined {
  return list.find((c) => c.id === id)?.odds;
}

export function sameHalf(a: LiveState, b: LiveState): boolean {
  return a.inning === b.inning && a.top === b.top;
}
