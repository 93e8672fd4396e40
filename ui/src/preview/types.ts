// The season_preview reply and the mandate it is shown with.
import type { Id } from "../frame/api";

export interface UnitRow {
  label: string;
  value: number;
  national: number;
  conference: number;
  last: number | null;
}

export interface Projection {
  wins: number;
  losses: number;
  conf_wins: number;
  conf_losses: number;
  conf_place: number;
  win_counts: number[];
  conf_title: number;
  conf_tournament: number;
  field: number;
  national_seed: number;
  super_regional: number;
  cws: number;
  champion: number;
}

export interface ConferenceTableRow {
  program_id: Id;
  school: string;
  poll_rank: number | null;
  power: number;
  wins: number;
  losses: number;
  conf_wins: number;
  conf_losses: number;
  conf_title: number;
  field: number;
}

export interface ScheduleSeries {
  week: number;
  days: string[];
  opponent_id: Id;
  opponent: string;
  home: boolean;
  conference: boolean;
  poll_rank: number | null;
  power: number;
  win_prob: number;
  expected_wins: number;
  record: [number, number] | null;
}

export interface PreviewPlayer {
  id: Id;
  name: string;
  position: string;
  class: string;
  ovr: number;
  line: string;
  war: number | null;
}

export interface Newcomer {
  id: Id;
  name: string;
  position: string;
  ovr: number;
  stars: number | null;
  potential: string;
}

export interface Breakout {
  id: Id;
  name: string;
  position: string;
  before: number;
  after: number;
}

export interface SeasonPreview {
  year: number;
  school: string;
  conference: string;
  poll_rank: number | null;
  conf_poll_rank: number;
  conf_size: number;
  power: number;
  power_rank: number;
  units: UnitRow[];
  projection: Projection;
  conference_table: ConferenceTableRow[];
  last: { finish: string; rpi_rank: number | null; w: number; [field: string]: unknown } | null;
  last_regular: [number, number] | null;
  last_poll_rank: number | null;
  schedule: ScheduleSeries[];
  sos_rank: number;
  home_games: number;
  away_games: number;
  ranked_series: number;
  returning: number;
  newcomers: Newcomer[];
  departures: PreviewPlayer[];
  war_returning: number | null;
  lineup: Array<{ slot: string; player: PreviewPlayer }>;
  staff: Array<{ slot: string; player: PreviewPlayer }>;
  breakouts: Breakout[];
  outlook: string[];
}

export interface Mandate {
  goal: { kind: "omaha" | "super" | "tournament" | "rpi"; rpi: number };
  rpi: number | null;
  pace: "ahead" | "on_track" | "behind" | null;
  security: number;
  status: "secure" | "stable" | "hot_seat" | "danger";
  firing: boolean;
  grace: number;
  seasons: number;
}
