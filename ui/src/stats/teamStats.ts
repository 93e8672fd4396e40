// The replies of the team statistics commands and the line types they share with the
// player profile.
import type { Id } from "../frame/api";

/** Fifteen batting counts of a season or a line. */
export interface BattingCounts {
  g: number;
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
}

/** Thirteen pitching counts and the league's FIP share (a real, null when not finite). */
export interface PitchingCounts {
  g: number;
  gs: number;
  w: number;
  l: number;
  sv: number;
  outs: number;
  h: number;
  r: number;
  er: number;
  bb: number;
  so: number;
  hr: number;
  hbp: number;
  fip_base: number | null;
}

/** One fielding line of a player-season at a position; the five reals are above the league average. */
export interface FieldingCounts {
  year: number;
  program_id: Id;
  position: string;
  g: number;
  pa: number;
  outs: number;
  po: number;
  a: number;
  e: number;
  oaa: number | null;
  fld: number | null;
  rng: number | null;
  arm: number | null;
  frm: number | null;
}

/** `position` is the listed one; `war` is null when not finite. */
export interface HitterSeasonLine extends BattingCounts {
  player_id: Id;
  name: string;
  position: string;
  war: number | null;
}

export interface PitcherSeasonLine extends PitchingCounts {
  player_id: Id;
  name: string;
  position: string;
  war: number | null;
}

export interface TeamFieldingRow extends FieldingCounts {
  player_id: Id;
  name: string;
}

/** `team_stats`: an empty `batting` list means no game was played yet. */
export interface TeamStatsReply {
  batting: HitterSeasonLine[];
  pitching: PitcherSeasonLine[];
  fielding: TeamFieldingRow[];
}

export type StatGroup = "batting" | "pitching" | "fielding";
export type StatDetail = "standard" | "advanced";
