// What the season shell hands to the screens it shows and what it reads of
// the replies it loads for itself.
import type { ReactNode } from "react";
import type { GameState, Id } from "../api";
import type { IconName } from "../../controls/Icon";
import type { SchoolColors } from "../theme";

export type ViewKey =
  | "game"
  | "phase"
  | "postseason"
  | "cuts"
  | "positions"
  | "training"
  | "lineup"
  | "schedule"
  | "national"
  | "conference-summary"
  | "promotion"
  | "awards"
  | "evaluation"
  | "home"
  | "my-program"
  | "roster"
  | "stats"
  | "finances"
  | "scoreboard"
  | "standings"
  | "rankings"
  | "leaderboards"
  | "class-rankings"
  | "career"
  | "history"
  | "program"
  | "conference";

export interface ProgramHeader {
  id: Id;
  school: string;
  nickname: string;
  conference: string | null;
  city?: string;
  state?: string;
  prestige: number;
  team_ovr?: number;
  colors: SchoolColors;
}

/** One rostered player of a `roster` reply, in roster order. */
export interface RosterPlayer {
  id: Id;
  first_name: string;
  last_name: string;
  position: string;
  /** IN, FR, SO, JR, SR or "--". */
  class: string;
  bats: string;
  throws: string;
  hometown: string;
  home_state: string;
  /** The stored grade text, unparsed. */
  potential: string;
  ovr: number;
  /** Whole points in set order: eight hitting or five pitching ratings. */
  ratings: number[];
}

export interface RosterReply {
  program: ProgramHeader;
  players: ReadonlyArray<RosterPlayer>;
}

export interface ProgramRow extends ProgramHeader {
  [field: string]: unknown;
}

export interface ScheduleRow {
  id: Id;
  day: number;
  week: number;
  weekday: string;
  stage: string;
  home: boolean;
  conference: boolean;
  opponent_id: Id;
  opponent: string;
  runs_for: number | null;
  runs_against: number | null;
  managed?: boolean;
  rival?: boolean;
}

export interface StandingRow {
  program_id: Id;
  school: string;
  w: number;
  l: number;
  conf_w: number;
  conf_l: number;
  [field: string]: unknown;
}

export interface StandingGroup {
  conference_id: Id;
  name: string;
  abbrev: string;
  rows: StandingRow[];
  [field: string]: unknown;
}

export interface MenuEntry {
  value: string;
  label: string;
  sub?: string;
  run: () => Promise<GameState>;
}

/** One button of the phase actions, as the season calendar defines it. */
export interface PhaseAction {
  label: string;
  icon?: IconName;
  primary?: boolean;
  title?: string;
  disabled?: boolean;
  confirm?: string;
  menu?: MenuEntry[];
  go?: ViewKey;
  /** The view the action's reply leads to; like `go`, the action waits for that screen. */
  opens?: ViewKey;
  open?: () => void;
  run?: () => Promise<GameState>;
  sim?: boolean;
}

export interface PreseasonDone {
  positions: boolean;
  training: boolean;
  lineup: boolean;
  schedule: boolean;
}

export interface Leftovers {
  pitches: number;
  scouts: number;
}

/** What the phase actions are computed from. */
export interface PhaseActionInput {
  game: GameState;
  view: ViewKey;
  /** Whether a screen for the view exists in this phase. */
  has: (view: ViewKey) => boolean;
  picksLeft: number;
  done: PreseasonDone;
  lineupSet: boolean;
  budgetDirty: boolean;
  coachPoints: number;
  schedule: readonly ScheduleRow[];
  leftovers: Leftovers;
  weekReport: PhaseAction | null;
}

export type PhaseActionList = (input: PhaseActionInput) => PhaseAction[];

/** The phase's own advance with its confirmation, or null while the phase cannot advance. */
export type PhaseAdvance = (input: PhaseActionInput) => PhaseAction | null;

export interface Place {
  view: ViewKey;
  program: Id | null;
  conference: string | null;
  tab: string;
}

/** Everything a season screen may take from the shell; each uses what it needs. */
export interface ShellScreenProps {
  game: GameState;
  saveId: string;
  year: number;
  programId: Id;
  school: string | null;
  nickname: string | null;
  conference: string | null;
  colors: SchoolColors | null;
  roster: RosterReply | undefined;
  /** Year, phase and the record once the program has played. */
  eyebrow: string;
  /** The same without the record. */
  eyebrowBase: string;
  actions: ReactNode;
  version: number;
  displayWeek: number;
  prestigeRank: { rank: number; of: number } | null;
  standing: StandingRow | null;
  /** The league's standings as the shell holds them for this state: kept during a reload, undefined before the first. */
  standings: StandingGroup[] | undefined;
  /** The same once loaded for this state, or null while that load is under way. */
  currentStandings: StandingGroup[] | null;
  /** The failure of the shell's last standings load, or null. */
  standingsError: unknown;
  /** The program's schedule as the shell loaded it for this state; null while that load is under way or outside the regular season. */
  currentSchedule: readonly ScheduleRow[] | null;
  programTarget: Id | null;
  conferenceTarget: string | null;
  conferenceTab: string;
  setConferenceTab: (tab: string) => void;
  /** Hands a new game state to the shell. */
  onGame: (state: GameState) => void;
  /** The save changed: every open panel reloads. */
  onChange: () => void;
  onSpent: () => void;
  /** Game Day finished. */
  onDone: () => void;
  onBack: () => void;
  open: (view: ViewKey) => void;
  openProgram: (id: Id) => void;
  openConference: (target: Id | string) => void;
  onBudgetDirty: (dirty: boolean) => void;
  onLeftovers: (left: Leftovers) => void;
  onBusyChange: (busy: boolean) => void;
  /** The screen has shown these results of the season (awards ceremony steps, the evaluation). */
  onRevealed: (keys: readonly string[]) => void;
}

export interface WeekReportProps {
  from: number;
  to: number;
  programId: Id;
  roster: RosterReply | undefined;
  version: number;
  onClose: () => void;
}
