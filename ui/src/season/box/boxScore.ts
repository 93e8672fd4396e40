// The box score of a played game (the `box_score` reply), and the same lines
// read from a live game's view, so one set of tables shows both.
import type { Id } from "../../frame/api";

export interface BoxBattingLine {
  player_id: Id;
  name: string;
  position: string;
  ab: number;
  r: number;
  h: number;
  rbi: number;
  bb: number;
  so: number;
  doubles: number;
  triples: number;
  hr: number;
  sb: number;
  entered: "pinch_hitter" | "pinch_runner" | "defense" | null;
}

export interface BoxPitchingLine {
  player_id: Id;
  name: string;
  outs: number;
  h: number;
  r: number;
  er: number;
  bb: number;
  so: number;
  hr: number;
  pitches: number;
  decision: "W" | "L" | "S" | null;
}

export interface BoxTeam {
  program_id: Id;
  school: string;
  nickname: string;
  runs: number;
  hits: number;
  errors: number;
  innings: number[];
  batting: BoxBattingLine[];
  pitching: BoxPitchingLine[];
}

export interface BoxScore {
  id: Id;
  year: number;
  week: number;
  weekday: string;
  stage: string;
  teams: [BoxTeam, BoxTeam];
}

/** "0" away, "1" home. */
export type BoxSide = "0" | "1";

/** The side shown first: home when it is the program's, else away. */
export function defaultSide(teams: readonly [{ program_id: Id }, { program_id: Id }], programId: Id | null): BoxSide {
  return teams[1].program_id === programId ? "1" : "0";
}

/** The box form of a name: the first name's initial, a full stop, a blank and the last name. */
export function boxName(first: string, last: string): string {
  return `${first.length > 0 ? Array.from(first)[0] : " "}. ${last}`;
}
