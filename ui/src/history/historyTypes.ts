// What the History screen hands each of its views.
import type { Id } from "../frame/api";

/** The `records_meta` reply: the years, conferences and programs the pickers choose from. */
export interface RecordsMeta {
  /** Years with a played game or a season line, newest first. */
  years: number[];
  /** Years with awards, newest first. */
  award_years: number[];
  conferences: { id: Id; name: string; abbrev: string }[];
  programs: { id: Id; school: string }[];
}

export interface HistoryViewProps {
  meta: RecordsMeta;
  /** The user's program and its school name. */
  programId: Id;
  school: string | null;
  /** The user's conference id, found by its abbreviation in `meta`. */
  conferenceId: Id | null;
  /** The frame's reload counter: it changes after every state-changing action. */
  version: number;
}
