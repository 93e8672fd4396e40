// Season rows for the history and review tests.
import type { SeasonRow } from "./seasonRow";

export function season(over: Partial<SeasonRow> = {}): SeasonRow {
  return {
    program_id: 1,
    school: "Old State",
    conference: "MAG",
    year: 2027,
    w: 30,
    l: 20,
    conf_w: 12,
    conf_l: 8,
    conf_rank: 3,
    rpi_rank: 40,
    class_rank: 20,
    finish: "regional",
    prestige_before: 50,
    prestige_after: 52,
    runs_for: 250,
    runs_against: 200,
    coach_id: 7,
    coach: "Pat Rowan",
    ...over,
  };
}
