// The replies of the recruiting commands, as the native side writes them.
import type { GameState, Id } from "../frame/api";
import type { SchoolColors } from "../frame/theme";

/** A rating band the staff sees instead of the true value. */
export interface Band {
  lo: number;
  hi: number;
}

/** A school as a recruit's line shows it, with its open roster spots. */
export interface OpenSchool {
  school: string;
  colors: SchoolColors;
  open: number;
}

/** Where the user's program stands in one recruit's line on signing day. */
export interface LinePlace {
  place: number;
  out: number;
  ahead: OpenSchool[];
  next: OpenSchool | null;
}

/** One recruit of the class as the user's program sees him (`recruits`). */
export interface BoardRow {
  id: Id;
  first_name: string;
  last_name: string;
  position: string;
  hometown: string;
  home_state: string;
  stars: number;
  ovr: Band | null;
  potential: string | null;
  scouted: boolean;
  interest: number;
  rank: number;
  pitched_this_week: boolean;
  pitches: number;
  gained: number;
  busts: number;
  /** Weeks 1 to 4: 0 no pitch, 1 pitched, 2 busted. */
  weeks: number[];
  target: boolean;
  signed_with: string | null;
  leading: boolean;
  line: LinePlace | null;
  national_rank: number;
  position_rank: number;
  miles: number;
  depth: number;
  need: number;
  rival: string | null;
  rival_colors: SchoolColors | null;
  margin: number;
  gap: number;
}

export interface InterestParts {
  prestige: number;
  location: number;
  playing_time: number;
  fit: number;
  facilities: number;
}

/** One program's interest line on a recruit card. */
export interface InterestLine {
  rank: number;
  program_id: Id;
  school: string;
  parts: InterestParts;
  pitches: number;
  total: number;
}

export interface CardPitch {
  week: number;
  coach: string;
  gain: number;
  busted: boolean;
}

/** `recruit`: one recruit's card. */
export interface RecruitCard {
  recruit: BoardRow;
  bats: string;
  throws: string;
  ratings: Band[] | null;
  top: InterestLine[];
  mine: InterestLine | null;
  pitches: CardPitch[];
  reach: number | null;
}

export interface CoachLine {
  coach_id: Id;
  name: string;
  role: string;
  recruiting: number;
  used: number;
  max: number;
}

export interface ClassStanding {
  rank: number;
  points: number;
}

/** `recruiting_state`: the calendar, the staff's week and the signing picture. */
export interface RecruitingState {
  week: number;
  wave: number;
  coaches: CoachLine[];
  scouts_used: number;
  scouts_max: number;
  coverage: number;
  open_slots: number;
  recommended_signings: Id[];
  signed: number;
  on_board: number;
  class: ClassStanding | null;
}

export interface CardRange {
  min: number;
  max: number;
}

export interface PitchCard {
  cost: CardRange;
  effect: CardRange;
}

export interface PitchPlay {
  card: PitchCard;
  cost: number;
  effect: number;
}

export type PitchStatus = "open" | "exhausted" | "busted" | "banked";

/** The user's pitch: `pitch_start`, `pitch_play` and `pitch_auto`. */
export interface Pitch {
  recruit_id: Id;
  coach_id: Id;
  budget: number;
  remaining: number;
  gained: number;
  status: PitchStatus;
  hand: PitchCard[] | null;
  plays: PitchPlay[];
  result: number | null;
}

export interface SigningRow {
  recruit_id: Id;
  name: string;
  position: string;
  stars: number;
  national_rank: number | null;
  school: string;
  colors: SchoolColors;
  wave: number;
  passed: boolean;
}

export interface SigningMove {
  recruit_id: Id;
  name: string;
  position: string;
  stars: number;
  before: LinePlace;
  after: LinePlace;
}

export interface SigningReport {
  first_wave: number;
  last_wave: number;
  signed: SigningRow[];
  lost: SigningRow[];
  moves: SigningMove[];
  national: SigningRow[];
  national_count: number;
  class_before: ClassStanding;
  class_after: ClassStanding;
  done: boolean;
}

/** `sign_recruits`. */
export interface SignReply {
  game: GameState;
  report: SigningReport;
}

export interface SchoolBadge {
  school: string;
  colors: SchoolColors;
}

export interface WeekMove {
  recruit_id: Id;
  name: string;
  position: string;
  stars: number;
  before: number;
  after: number;
  passed_by: SchoolBadge[];
  passed: number;
}

/** `recruiting_week_report`: the week just ended. */
export interface WeekReport {
  week: number;
  targets: number;
  leading_before: number;
  leading_after: number;
  open_slots: number;
  pitches: number;
  gained: number;
  busts: number;
  moves: WeekMove[];
  rivals: Array<SchoolBadge & { pitches: number }>;
  rival_pitches: number;
}

export interface RecruitLine {
  recruit_id: Id;
  name: string;
  position: string;
  stars: number;
}

/** `auto_recruit_week`: what the staff did with the rest of the week. */
export interface WeekResults {
  scouted: RecruitLine[];
  pitches: Array<RecruitLine & { coach: string; gain: number; before: number; after: number }>;
}

/** `class_rankings`: one program's class. */
export interface ClassRankingRow {
  program_id: Id;
  school: string;
  conference: string;
  rank: number;
  points: number;
  signees: number;
  five: number;
  four: number;
  three: number;
  two: number;
  one: number;
  avg_stars: number;
  best: string | null;
  best_id: Id | null;
}

/** The user's roster as the roster view reads it. */
export interface RosterPlayer {
  id: Id;
  first_name: string;
  last_name: string;
  position: string;
  class: string;
  ovr: number;
}

export interface ProgramListing {
  id: Id;
  school: string;
  conference: string | null;
  prestige: number;
  colors: SchoolColors;
}
