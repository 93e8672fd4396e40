// The replies of the award commands and the helpers that read them.
import type { Id } from "../frame/api";
import type { SchoolColors } from "../frame/theme";

/** One award or finalist row of a season. */
export interface AwardEntry {
  year: number;
  kind: string;
  conference_id: Id | null;
  conference: string | null;
  team: number;
  slot: string | null;
  player_id: Id;
  name: string;
  position: string;
  class: string;
  program_id: Id;
  school: string;
  nickname: string;
  colors: SchoolColors;
  line: string;
  face_key?: string | null;
  extra_stats: Array<[string, string]>;
}

export interface CoachFinalist {
  year: number;
  conference_id: Id | null;
  rank: number;
  coach_id: Id;
  name: string;
  program_id: Id;
  school: string;
  nickname: string;
  colors: SchoolColors;
  w: number;
  l: number;
  rpi_rank: number | null;
  finish: string;
  poll_rank: number | null;
}

export interface AwardCeremonyReply {
  coach_finalists: CoachFinalist[];
  conference_id: Id;
  conference: string;
  finalists: AwardEntry[];
  awards: AwardEntry[];
}

/** ".382, 17 HR, 84 RBI" or "15-1 · 1.88 ERA" as (value, label) cells. */
export function parseStatLine(line: string): Array<[string, string]> {
  return line
    .split(/,\s*|\s+·\s*/)
    .map((item) => item.trim())
    .filter((item) => item !== "")
    .map((item): [string, string] => {
      const at = item.indexOf(" ");
      if (at < 0) return [item, item.includes("-") ? "W-L" : "AVG"];
      return [item.slice(0, at), item.slice(at + 1)];
    });
}
