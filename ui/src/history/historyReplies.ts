// The replies of the history commands the History screen reads.
import type { Id } from "../frame/api";
import type { AwardEntry } from "../awards/awardTypes";

export type Finish = "none" | "conference" | "regional" | "super" | "cws" | "finals" | "champion";

/** A program's line in one closed season. */
export interface SeasonStanding {
  program_id: Id;
  school: string;
  conference: string;
  w: number;
  l: number;
  conf_w: number;
  conf_l: number;
  rpi_rank: number | null;
  finish: Finish;
}

/** One closed season of `history_timeline`, newest first. */
export interface TimelineYear {
  year: number;
  champion: SeasonStanding | null;
  runner_up: SeasonStanding | null;
  final_series: string | null;
  rpi_top: SeasonStanding | null;
  awards: AwardEntry[];
}

/** One closed season of `conference_history`, newest first. */
export interface ConferenceYear {
  year: number;
  regular: SeasonStanding | null;
  tournament: SeasonStanding | null;
  bids: number;
  deepest: SeasonStanding | null;
}

/** One program of `program_ledger`, in the ledger's order. */
export interface LedgerRow {
  program_id: Id;
  school: string;
  conference: string;
  seasons: number;
  w: number;
  l: number;
  titles: number;
  finals: number;
  omaha: number;
  tourneys: number;
  conf_titles: number;
  conf_tourneys: number;
  best: Finish;
  best_year: number;
  last_title: number | null;
  prestige: number;
  prestige_start: number;
}
