// The replies of `rivals` and `rivalry_series`.
import type { Id } from "../../frame/api";

/** One meeting, seen from the asking program. */
export interface RivalryGame {
  game_id: Id;
  year: number;
  stage: string;
  home: boolean;
  runs_for: number;
  runs_against: number;
}

/** One rivalry of a program with its head-to-head record; `heat_share` is against the league's hottest. */
export interface RivalRow {
  program_id: Id;
  school: string;
  conference: string;
  since: number;
  heat: number;
  heat_share: number;
  w: number;
  l: number;
  last10_w: number;
  last10_l: number;
  streak: number;
  post_w: number;
  post_l: number;
  close_w: number;
  close_l: number;
  last: RivalryGame | null;
}

export interface RivalrySeason {
  year: number;
  w: number;
  l: number;
  runs_for: number;
  runs_against: number;
}

export interface PostseasonMeeting extends RivalryGame {
  eliminated: boolean;
}

/** Null when the two programs are no longer rivals. */
export type RivalrySeriesReply = {
  rival: RivalRow;
  seasons: RivalrySeason[];
  postseason: PostseasonMeeting[];
} | null;
