// The `player_profile` reply as the profile dialog reads it.
import type { Id } from "../frame/api";
import type { PlayerProfileData } from "../controls/MiniProfile";
import type { SchoolColors } from "../frame/theme";
import type { BattingCounts, FieldingCounts, PitchingCounts } from "../stats/teamStats";

export interface CareerSeason {
  year: number;
  program_id: Id;
  school: string;
  class: string;
  batting: BattingCounts;
  pitching: PitchingCounts;
  war: number | null;
}

export interface GameLogBatting {
  position: string;
  ab: number;
  r: number;
  h: number;
  doubles: number;
  triples: number;
  hr: number;
  rbi: number;
  bb: number;
  so: number;
  sb: number;
}

export interface GameLogPitching {
  started: boolean;
  outs: number;
  h: number;
  r: number;
  er: number;
  bb: number;
  so: number;
  hr: number;
  pitches: number;
  decision: string | null;
}

export interface GameLogEntry {
  game_id: Id;
  week: number;
  weekday: string;
  stage: string;
  home: boolean;
  opponent: string;
  opponent_id: Id;
  runs_for: number;
  runs_against: number;
  batting: GameLogBatting | null;
  pitching: GameLogPitching | null;
}

export interface RatingPoint {
  year: number;
  class: string;
  ovr: number;
  ratings: Array<number | null>;
}

export interface PlayerHonor {
  year: number;
  kind: string;
  conference: string | null;
  team: number;
  slot: string | null;
}

/** The whole reply; the hover card reads a part of it. */
export interface PlayerProfile extends PlayerProfileData {
  playing: string | null;
  program: { id: Id; school: string; nickname: string; conference: string; colors: SchoolColors } | null;
  stars: number | null;
  national_rank: number | null;
  position_rank: number | null;
  recruit_position: string | null;
  signed: [number, number] | null;
  seasons: CareerSeason[];
  fielding: FieldingCounts[];
  games: GameLogEntry[];
  rating_history: RatingPoint[];
  honors: PlayerHonor[];
  booster: { program_id: Id; school: string; joined: number; left: number | null } | null;
}

/** The indexes of the hitter ratings that matter at each position; pitchers use all five. */
const HITTER_RATINGS_USED: Record<string, readonly number[]> = {
  C: [0, 1, 2, 4, 7],
  "1B": [0, 1, 2, 5],
  "2B": [0, 1, 2, 3, 5, 7],
  SS: [0, 1, 2, 3, 5, 7],
  "3B": [0, 1, 2, 3, 5, 7],
  LF: [0, 1, 2, 3, 6, 7],
  CF: [0, 1, 2, 3, 6, 7],
  RF: [0, 1, 2, 3, 6, 7],
  DH: [0, 1, 2],
};

/** Whether rating `index` matters at `position`. */
export function ratingMatters(position: string, index: number): boolean {
  const used = HITTER_RATINGS_USED[position];
  return used === undefined || used.includes(index);
}

export const CLASS_WORDS: Record<string, string> = {
  IN: "Incoming",
  FR: "Freshman",
  SO: "Sophomore",
  JR: "Junior",
  SR: "Senior",
};
