// Replies of the career commands, as the native side writes them.
import type { Id } from "../frame/api";

export type GoalKind = "omaha" | "super" | "tournament" | "rpi";
export type JobSecurity = "secure" | "stable" | "hot_seat" | "danger";
export type SeasonVerdict = "exceeded" | "met" | "fell_short" | "failed";
export type Pace = "ahead" | "on_track" | "behind";
export type CoachDeparture = "fired" | "retired" | "left";
export type Finish = "none" | "conference" | "regional" | "super" | "cws" | "finals" | "champion";

export interface Goal {
  kind: GoalKind;
  rpi: number;
}

export interface CoachRatings {
  recruiting: number;
  scouting: number;
  development: number;
  points: number;
}

export interface CoachEffects {
  pitches: number;
  budget: number;
  scouts: number;
  picks: number;
  /** Next threshold per rating (recruiting, scouting, development), null at the top. */
  next: ReadonlyArray<number | null>;
}

export interface JobOffer {
  program_id: Id;
  school: string;
  nickname: string;
  conference: string;
  prestige: number;
  team_ovr: number;
  w: number;
  l: number;
  finish: Finish;
  opened: CoachDeparture;
  status: "open" | "accepted" | "declined";
}

export interface Invite {
  conference_id: Id;
  abbrev: string;
  name: string;
  members: number;
  prestige: number;
  payout: number;
  current_payout: number;
  travel: number;
  current_travel: number;
  exit_fee: number;
  swap_id: Id;
  swap_school: string;
  status: "open" | "accepted" | "declined";
}

export interface InvitesView {
  on: boolean;
  next: number | null;
  champion: boolean;
  from: string;
  invites: Invite[];
}

export interface CarouselEntry {
  program_id: Id;
  school: string;
  prestige: number;
  coach_id: Id;
  coach: string;
  seasons: number;
  departure: CoachDeparture;
  yours: boolean;
}

export interface EvaluationReply {
  year: number;
  school: string;
  expectation: number;
  score: number;
  goal: Goal;
  rpi: number | null;
  finish: Finish;
  w: number;
  l: number;
  class_rank: number | null;
  expected_class_rank: number | null;
  recruiting: number | null;
  grade: number;
  verdict: SeasonVerdict;
  grades: number[];
  security_before: number;
  security: number;
  status: JobSecurity;
  seasons: number;
  fired: boolean;
  firing: boolean;
  moved_to: string | null;
  offers: JobOffer[];
  invites: InvitesView;
  carousel: CarouselEntry[];
  points: number;
  coach: CoachRatings;
}

export interface CoachStop {
  program_id: Id;
  school: string;
  first: number;
  last: number | null;
  w: number;
  l: number;
  titles: number;
  omaha: number;
  tournaments: number;
  prestige_start: number;
  prestige_end: number;
  ended: CoachDeparture | null;
}

export interface CoachHonor {
  year: number;
  program_id: Id;
  school: string;
  /** The conference's abbreviation; null for the national award. */
  conference: string | null;
}

export interface HistorySeason {
  year: number;
  program_id: Id;
  school: string;
  w: number;
  l: number;
  finish: Finish;
  rpi: number | null;
  fired: boolean;
}

export interface CoachHistoryReply {
  name: string;
  program_id: Id | null;
  school: string | null;
  retired: boolean;
  yours: boolean;
  seasons: HistorySeason[];
  stops: CoachStop[];
  honors: CoachHonor[];
}

export interface Mandate {
  goal: Goal;
  expectation: number;
  rpi: number | null;
  pace: Pace | null;
  security: number;
  status: JobSecurity;
  seasons: number;
  grace: number;
  firing: boolean;
}

export interface CareerSeason extends HistorySeason {
  expectation: number;
  score: number;
  grade: number;
  verdict: SeasonVerdict;
  security: number;
}

export interface TurnedDown {
  year: number;
  program_id: Id;
  school: string;
  prestige: number;
}

export interface CareerReply {
  name: string;
  seasons: CareerSeason[];
  stops: CoachStop[];
  turned_down: TurnedDown[];
  reputation: number;
  firing: boolean;
  coach: CoachRatings;
}
