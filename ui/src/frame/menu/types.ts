import type { Phase } from "../api";

/** One save file, as `list_saves` lists it. */
export interface SaveRow {
  id: string;
  name: string;
  year: number;
  phase: Phase;
  school: string | null;
  nickname: string | null;
  conference: string | null;
  universe: string | null;
  last_played: number;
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
