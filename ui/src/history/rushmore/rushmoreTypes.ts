// The shapes of the Mount Rushmore replies.
import type { Id } from "../../frame/api";
import type { SchoolColors } from "../../frame/theme";

export interface FaceHonor {
  kind: string;
  national: boolean;
  count: number;
}

/** One player as every Rushmore reply shows him. */
export interface RushmoreFace {
  player_id: Id;
  name: string;
  position: string;
  program_id: Id;
  school: string;
  colors: SchoolColors;
  face_key: string;
  first: number;
  last: number;
  seasons: number;
  war: number;
  /** 0 to 1. */
  score: number;
  qualified: boolean;
  honors: FaceHonor[];
  titles: number;
  omaha: number;
  best_finish: string;
  best_year: number | null;
  carved: number | null;
  picked_by: string | null;
}

export interface RushmoreEvent {
  year: number;
  player_id: Id;
  name: string;
  school: string;
  replaced_id: Id | null;
  replaced: string | null;
  picked_by: string | null;
}

/** The `rushmore` reply for one mountain. */
export interface Mountain {
  faces: RushmoreFace[];
  next: RushmoreFace[];
  events: RushmoreEvent[];
  editable: boolean;
  /** Seasons closed so far. */
  seasons: number;
}

/** One face a season's carving added (`rushmore_carvings`). */
export interface Carving {
  scope: "national" | "conference" | "program";
  scope_id: Id;
  title: string;
  rank: number | null;
  face: RushmoreFace;
  replaced_id: Id | null;
  replaced: string | null;
}
