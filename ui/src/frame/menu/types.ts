import type { Phase } from "../api";

/**
 * One save file, as `list_saves` lists it. A file that could not be read carries the
 * reason in `damaged`, its file name in `name` and no year or phase.
 */
export interface SaveRow {
  id: string;
  name: string;
  year: number | null;
  phase: Phase | null;
  school: string | null;
  nickname: string | null;
  conference: string | null;
  universe: string | null;
  last_played: number;
  damaged?: string;
}

/** A save that can be played: it was read whole. */
export type PlayableSave = SaveRow & { year: number; phase: Phase };

export function isPlayable(save: SaveRow): save is PlayableSave {
  return save.damaged === undefined && save.year !== null && save.phase !== null;
}

export type PennantKind = "national" | "cws" | "tournament" | "conference";

/** One championship of the user's programs, from `career_pennants`. */
export interface PennantRow {
  kind: PennantKind;
  year: number;
  series_name: string | null;
  conference: string | null;
  school: string | null;
  nickname: string | null;
  primary_color: string | null;
  secondary_color: string | null;
}
