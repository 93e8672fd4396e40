// One program's closed season as `program_history` and `season_review` send it.
import type { Id } from "../frame/api";
import { finishLabels } from "../format/naming";
import type { Finish } from "./historyReplies";

export type { Finish };

/** Shallowest to deepest. */
export const FINISH_ORDER: readonly Finish[] = ["none", "conference", "regional", "super", "cws", "finals", "champion"];

export function finishRank(finish: Finish): number {
  return FINISH_ORDER.indexOf(finish);
}

export function finishLabel(finish: Finish): string {
  return finishLabels[finish] ?? "";
}

export interface SeasonRow {
  program_id: Id;
  school: string;
  conference: string;
  year: number;
  w: number;
  l: number;
  conf_w: number;
  conf_l: number;
  conf_rank: number;
  rpi_rank: number | null;
  class_rank: number | null;
  finish: Finish;
  prestige_before: number;
  prestige_after: number;
  runs_for: number;
  runs_against: number;
  coach_id: Id | null;
  coach: string | null;
}
