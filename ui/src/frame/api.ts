// The command client: one method per native command, named in lowerCamelCase,
// taking the command's arguments positionally. Top-level argument keys are
// camelCase; nested records keep the native snake_case keys. Replies are used
// as they come; failures reject with the command's error text.
//
// Methods whose reply shape belongs to a screen are generic: the screen names
// the type it reads (`api.roster<RosterReply>(id)`).
import { noteFailure } from "./saveDamage";
import { send } from "./sending";
import type { Args } from "./transport";

export type Id = number;

// ---- shared records ----------------------------------------------------

export interface AppInfo {
  version: string;
}

export interface Settings {
  fullscreen: boolean;
  reduce_motion: boolean;
}

export type ConferenceTournaments = "standard" | "four_team" | "none";

export interface Rules {
  field: number;
  automatic_bids: boolean;
  conference_tournaments: ConferenceTournaments;
  hosting_standards: boolean;
  conference_weekends: number;
  midweek_games: boolean;
  coach_firing: boolean;
  conference_invites: boolean;
  promotion: number;
}

export type Phase =
  | "preseason"
  | "regular_season"
  | "postseason"
  | "postseason_wrap"
  | "program_investment"
  | "roster_attrition"
  | "recruiting"
  | "class_rankings"
  | "development";

/** The save's display names of competitions and awards (native `Naming`). */
export type Naming = Record<string, string>;

export interface GameState {
  naming: Naming;
  save_id: string;
  name: string;
  year: number;
  phase: Phase;
  user_program_id: Id | null;
  transfers_enabled: boolean;
  next_day: unknown;
  week: number | null;
  can_advance: unknown;
  recruiting_week: number | null;
  signing_wave: unknown;
  game_day: unknown;
  standing: unknown;
  promotion: unknown;
}

export interface Unlock {
  id: string;
  name: string;
  description: string;
  unlocked: number | null;
}

export interface LastCrash {
  time: number;
  report: string;
}

export interface UniverseFile {
  name: string;
  text: string;
}

/** Three coach-point values: recruiting, scouting, development. */
export type CoachPoints = readonly [number, number, number];

export type SimScope = "day" | "week" | "round" | "phase" | { to_week: number };

export type Span = { kind: "season"; year: number } | { kind: "career" } | { kind: "best_seasons" };

export type Scope =
  | { kind: "national" }
  | { kind: "conference"; id: Id }
  | { kind: "program"; id: Id };

export type GameAction =
  | { kind: "call"; call: "normal" | "bunt" | "steal" | "walk" }
  | { kind: "staff" }
  | { kind: "pitcher"; id: Id }
  | { kind: "pinch_hit"; id: Id }
  | { kind: "pinch_run"; base: 0 | 1 | 2; id: Id }
  | { kind: "defense"; id: Id; out: Id }
  | { kind: "switch"; a: Id; b: Id };

/** Where a replayed game stops: at the next decision, after the half-inning, or at the end. */
export type PlayUntil = "pause" | "half" | "end";

export interface GamePick {
  starter: Id | null;
  order: unknown;
}

export type FolderKind = "logs" | "saves";

// ---- shared constants ----------------------------------------------------

export const hitterPositions = ["C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH"] as const;
export const pitcherPositions = ["SP", "RP"] as const;
export const positions = [...hitterPositions, ...pitcherPositions] as const;
export type Position = (typeof positions)[number];

export function isPitcher(position: string): boolean {
  return position === "SP" || position === "RP";
}

export const hittingRatings = [
  "contact",
  "power",
  "eye",
  "speed",
  "c_glove",
  "if_glove",
  "of_glove",
  "arm",
] as const;
export const pitchingRatings = ["stamina", "fastball", "offspeed", "control", "iq"] as const;
export type RatingKey = (typeof hittingRatings)[number] | (typeof pitchingRatings)[number];

export const hittingLabels = ["Con", "Pow", "Eye", "Spd", "C Gl", "IF Gl", "OF Gl", "Arm"] as const;
export const pitchingLabels = ["Sta", "Fb", "Off", "Ctl", "IQ"] as const;

export const ratingNames: Readonly<Record<RatingKey, string>> = {
  contact: "Contact",
  power: "Power",
  eye: "Eye",
  speed: "Speed",
  c_glove: "Catcher glove",
  if_glove: "Infield glove",
  of_glove: "Outfield glove",
  arm: "Arm",
  stamina: "Stamina",
  fastball: "Fastball",
  offspeed: "Offspeed",
  control: "Control",
  iq: "IQ",
};

export const defaultRules: Readonly<Rules> = {
  field: 64,
  automatic_bids: true,
  conference_tournaments: "standard",
  hosting_standards: true,
  conference_weekends: 10,
  midweek_games: true,
  coach_firing: true,
  conference_invites: true,
  promotion: 0,
};

export const fieldSizes = [64, 32, 16, 8] as const;

// ---- the client ----------------------------------------------------------

function call<T>(name: string, args: Args = {}): Promise<T> {
  return send<T>(name, args).catch((error: unknown) => {
    noteFailure(error);
    throw error;
  });
}

function points([recruiting, scouting, development]: CoachPoints): Args {
  return { recruiting, scouting, development };
}

export const api = {
  // application frame and save files
  achievements: () => call<Unlock[]>("achievements"),
  appInfo: () => call<AppInfo>("app_info"),
  careerPennants: <T = unknown>() => call<T>("career_pennants"),
  closeSave: () => call<null>("close_save"),
  createSave: (name: string, universe?: unknown, rules?: Rules | null) =>
    call<GameState>("create_save", { name, universe: universe ?? null, rules: rules ?? null }),
  deleteSave: (id: string) => call<null>("delete_save", { id }),
  dismissCrash: () => call<null>("dismiss_crash"),
  gameState: () => call<GameState>("game_state"),
  getSettings: () => call<Settings>("get_settings"),
  lastCrash: () => call<LastCrash | null>("last_crash"),
  leagueRules: () => call<Rules>("league_rules"),
  listSaves: <T = unknown>() => call<T>("list_saves"),
  logError: (message: string) => call<null>("log_error", { message }),
  openFolder: (kind: FolderKind) => call<null>("open_folder", { kind }),
  openSave: (id: string) => call<GameState>("open_save", { id }),
  quitApp: () => call<null>("quit_app"),
  reportCrash: (message: string, detail: string) => call<string>("report_crash", { message, detail }),
  setSettings: (settings: Settings) => call<null>("set_settings", { settings }),
  takeUnlocks: () => call<Unlock[]>("take_unlocks"),

  // game world and universes
  addSampleUniverse: <T = unknown>() => call<T>("add_sample_universe"),
  chooseProgram: (programId: Id, firstName: string, lastName: string, coachPoints: CoachPoints) =>
    call<GameState>("choose_program", { programId, firstName, lastName, ...points(coachPoints) }),
  deleteUniverse: <T = unknown>(id: string) => call<T>("delete_universe", { id }),
  importUniverse: <T = unknown>(name: string, files: UniverseFile[]) =>
    call<T>("import_universe", { name, files }),
  listPrograms: <T = unknown>() => call<T>("list_programs"),
  listUniverses: <T = unknown>() => call<T>("list_universes"),
  playerRatings: <T = unknown>() => call<T>("player_ratings"),
  programPreview: <T = unknown>(programId: Id) => call<T>("program_preview", { programId }),
  roster: <T = unknown>(programId: Id) => call<T>("roster", { programId }),
  saveUniverse: <T = unknown>(universe: unknown) => call<T>("save_universe", { universe }),
  showUniverseFiles: <T = unknown>(id: string) => call<T>("show_universe_files", { id }),
  universeDetail: <T = unknown>(id: string) => call<T>("universe_detail", { id }),

  // season calendar, schedule and postseason
  advance: <T = unknown>() => call<T>("advance"),
  boxScore: <T = unknown>(gameId: Id) => call<T>("box_score", { gameId }),
  brackets: <T = unknown>() => call<T>("brackets"),
  gamePreview: <T = unknown>(gameId: Id) => call<T>("game_preview", { gameId }),
  homeWeek: <T = unknown>(programId: Id) => call<T>("home_week", { programId }),
  nationalGames: <T = unknown>(week: number) => call<T>("national_games", { week }),
  schedule: <T = unknown>(programId: Id) => call<T>("schedule", { programId }),
  sim: <T = unknown>(scope: SimScope) => call<T>("sim", { scope }),
  swapOpponent: <T = unknown>(gameId: Id, programId: Id) =>
    call<T>("swap_opponent", { gameId, programId }),
  swapOptions: <T = unknown>(gameId: Id) => call<T>("swap_options", { gameId }),
  swapSlate: <T = unknown>() => call<T>("swap_slate"),

  // game day and lineups
  autoDepth: <T = unknown>(order: unknown) => call<T>("auto_depth", { order }),
  gameAction: <T = unknown>(action: GameAction) => call<T>("game_action", { action }),
  gameDay: <T = unknown>(pick?: GamePick) =>
    call<T>("game_day", { pick: pick ?? { starter: null, order: null } }),
  gameSim: <T = unknown>(until: PlayUntil) => call<T>("game_sim", { until }),
  lineup: <T = unknown>() => call<T>("lineup"),
  playNextGame: <T = unknown>() => call<T>("play_next_game"),
  resetLineup: <T = unknown>() => call<T>("reset_lineup"),
  saveLineup: <T = unknown>(card: unknown) => call<T>("save_lineup", { card }),
  setManaged: <T = unknown>(gameId: Id, on: boolean) => call<T>("set_managed", { gameId, on }),
  startGame: <T = unknown>(pick: GamePick) => call<T>("start_game", { pick }),

  // recruiting model and board
  classRankings: <T = unknown>() => call<T>("class_rankings"),
  pitchAuto: <T = unknown>(recruitId: Id, coachId: Id) => call<T>("pitch_auto", { recruitId, coachId }),
  pitchPlay: <T = unknown>(card: number) => call<T>("pitch_play", { card }),
  pitchStart: <T = unknown>(recruitId: Id, coachId: Id) =>
    call<T>("pitch_start", { recruitId, coachId }),
  recruit: <T = unknown>(id: Id) => call<T>("recruit", { id }),
  recruitingState: <T = unknown>() => call<T>("recruiting_state"),
  recruits: <T = unknown>() => call<T>("recruits"),
  /** The board's rows a pitching week's Targets and Roster views draw from, with those of `also`. */
  recruitShortlist: <T = unknown>(also: Id[]) => call<T>("recruit_shortlist", { also }),
  scout: <T = unknown>(recruitId: Id) => call<T>("scout", { recruitId }),
  targetRecruit: <T = unknown>(recruitId: Id, on: boolean) =>
    call<T>("target_recruit", { recruitId, on }),

  // recruiting weeks and signing
  autoRecruitWeek: <T = unknown>() => call<T>("auto_recruit_week"),
  endRecruitingWeek: <T = unknown>() => call<T>("end_recruiting_week"),
  finishSigning: <T = unknown>() => call<T>("finish_signing"),
  recruitingWeekReport: <T = unknown>() => call<T>("recruiting_week_report"),
  signRecruits: <T = unknown>(recruitIds: Id[]) => call<T>("sign_recruits", { recruitIds }),
  suggestTargets: <T = unknown>() => call<T>("suggest_targets"),

  // offseason and player development
  developmentReport: <T = unknown>(programId: Id) => call<T>("development_report", { programId }),
  positionBoard: <T = unknown>() => call<T>("position_board"),
  releasePlayer: <T = unknown>(playerId: Id) => call<T>("release_player", { playerId }),
  relistPlayer: <T = unknown>(playerId: Id, position: Position) =>
    call<T>("relist_player", { playerId, position }),
  train: <T = unknown>(playerId: Id, rating: number) => call<T>("train", { playerId, rating }),
  training: <T = unknown>() => call<T>("training"),

  // program investment
  allocationForecast: <T = unknown>(development: number, recruiting: number) =>
    call<T>("allocation_forecast", { development, recruiting }),
  budget: <T = unknown>() => call<T>("budget"),
  coachMarket: <T = unknown>() => call<T>("coach_market"),
  fireCoach: <T = unknown>(coachId: Id) => call<T>("fire_coach", { coachId }),
  hireCoach: <T = unknown>(coachId: Id) => call<T>("hire_coach", { coachId }),
  renovate: <T = unknown>(facility: string) => call<T>("renovate", { facility }),
  setAllocation: <T = unknown>(development: number, recruiting: number) =>
    call<T>("set_allocation", { development, recruiting }),
  startProject: <T = unknown>(facility: string) => call<T>("start_project", { facility }),

  // coaching career
  acceptOffer: <T = unknown>(programId: Id) => call<T>("accept_offer", { programId }),
  coachEffects: <T = unknown>(coachPoints: CoachPoints) => call<T>("coach_effects", points(coachPoints)),
  coachHistory: <T = unknown>(coachId: Id) => call<T>("coach_history", { coachId }),
  coachingCareer: <T = unknown>() => call<T>("coaching_career"),
  evaluation: <T = unknown>() => call<T>("evaluation"),
  mandate: <T = unknown>() => call<T>("mandate"),
  spendCoachPoints: <T = unknown>(coachPoints: CoachPoints) =>
    call<T>("spend_coach_points", points(coachPoints)),

  // standings, rankings and projections
  preseasonPoll: <T = unknown>(year?: number | null) => call<T>("preseason_poll", { year: year ?? null }),
  rpiMoves: <T = unknown>(week: number) => call<T>("rpi_moves", { week }),
  seasonPreview: <T = unknown>() => call<T>("season_preview"),
  standings: <T = unknown>() => call<T>("standings"),
  standingsOdds: <T = unknown>() => call<T>("standings_odds"),

  // awards, statistics and the player profile
  awardCeremony: <T = unknown>(year: number) => call<T>("award_ceremony", { year }),
  awards: <T = unknown>(year: number) => call<T>("awards", { year }),
  hometownMap: <T = unknown>(programId: Id) => call<T>("hometown_map", { programId }),
  playerHistory: <T = unknown>(playerId: Id) => call<T>("player_history", { playerId }),
  playerProfile: <T = unknown>(playerId: Id) => call<T>("player_profile", { playerId }),
  programHonors: <T = unknown>(programId: Id) => call<T>("program_honors", { programId }),

  // records and history
  conferenceHistory: <T = unknown>(conferenceId: Id) => call<T>("conference_history", { conferenceId }),
  historyTimeline: <T = unknown>() => call<T>("history_timeline"),
  leaderboard: <T = unknown>(span: Span, scope: Scope, stat: string, pitching: boolean) =>
    call<T>("leaderboard", { span, scope, stat, pitching }),
  leaders: <T = unknown>(span: Span, scope: Scope) => call<T>("leaders", { span, scope }),
  programHistory: <T = unknown>(programId: Id) => call<T>("program_history", { programId }),
  programLedger: <T = unknown>() => call<T>("program_ledger"),
  recordsMeta: <T = unknown>() => call<T>("records_meta"),
  seasonReview: <T = unknown>() => call<T>("season_review"),

  // week reports
  leagueTeamStats: <T = unknown>(season: number) => call<T>("league_team_stats", { season }),
  seasonWeekReport: <T = unknown>(fromWeek: number, toWeek: number) =>
    call<T>("season_week_report", { fromWeek, toWeek }),
  teamRanks: <T = unknown>(programId: Id) => call<T>("team_ranks", { programId }),
  teamStats: <T = unknown>(programId: Id) => call<T>("team_stats", { programId }),
  weekNotes: <T = unknown>(week: number) => call<T>("week_notes", { week }),

  // rivalries and conference realignment
  acceptInvite: <T = unknown>(conferenceId: Id) => call<T>("accept_invite", { conferenceId }),
  conferenceRevenueReview: <T = unknown>(programId: Id) =>
    call<T>("conference_revenue_review", { programId }),
  conferenceSummary: <T = unknown>() => call<T>("conference_summary"),
  promotions: <T = unknown>(programId: Id) => call<T>("promotions", { programId }),
  rivalrySeries: <T = unknown>(programId: Id, rivalId: Id) =>
    call<T>("rivalry_series", { programId, rivalId }),
  rivals: <T = unknown>(programId: Id) => call<T>("rivals", { programId }),
  tierUniverse: <T = unknown>(universe: unknown) => call<T>("tier_universe", { universe }),

  // Mount Rushmore
  rushmore: <T = unknown>(scope: Scope) => call<T>("rushmore", { scope }),
  rushmoreCandidates: <T = unknown>() => call<T>("rushmore_candidates"),
  rushmoreCarvings: <T = unknown>(year: number) => call<T>("rushmore_carvings", { year }),
  rushmorePick: <T = unknown>(playerId: Id, replaceId: Id | null) =>
    call<T>("rushmore_pick", { playerId, replaceId }),
  rushmoreUnpick: <T = unknown>(playerId: Id) => call<T>("rushmore_unpick", { playerId }),
};

export type Api = typeof api;
