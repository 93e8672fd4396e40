// Replies of the standings, odds and poll commands as the screens read them.
import type { Id } from "../frame/api";

export interface PowerLine {
  rank: number;
  rating: number | null;
  off: number | null;
  def: number | null;
  sos: number | null;
  sos_rank: number;
  luck: number | null;
}

export interface StandingsRow {
  program_id: Id;
  school: string;
  conf_w: number;
  conf_l: number;
  w: number;
  l: number;
  rpi_rank: number | null;
  rpi_prior: number | null;
  rpi: number | null;
  sos_rank: number | null;
  vs_top50: [number, number];
  runs_for: number;
  runs_against: number;
  hits: number;
  home_runs: number;
  stolen_bases: number;
  conf_rem: number;
  last10: [number, number];
  streak: number;
  berth: "clinched" | "alive" | "out" | null;
  power: PowerLine | null;
}

export interface ConferenceStandings {
  conference_id: Id;
  name: string;
  abbrev: string;
  berths: number;
  tier: number | null;
  up: number;
  down: number;
  rows: StandingsRow[];
}

export interface TeamOdds {
  conf_title: number | null;
  field: number | null;
  cws: number | null;
}

export interface OddsRow {
  program_id: Id;
  now: TeamOdds;
  opening: TeamOdds | null;
}

/** A standings line with its place in its conference and its odds. */
export interface PlacedRow extends StandingsRow {
  place: number;
  conference: string;
  odds: OddsRow | undefined;
}

export interface PollRow {
  rank: number;
  program_id: Id;
  school: string;
  conference: string;
  prestige: number;
  power: number;
  /** Lineup, defense, rotation, bullpen. */
  units: [number, number, number, number];
  last: { w: number; l: number; rpi_rank: number | null; finish: string } | null;
}
