// Small standings replies for the screen tests.
import type { ConferenceStandings, StandingsRow } from "./types";

export function line(program_id: number, school: string, extra: Partial<StandingsRow> = {}): StandingsRow {
  return {
    program_id,
    school,
    conf_w: 0,
    conf_l: 0,
    w: 0,
    l: 0,
    rpi_rank: null,
    rpi_prior: null,
    rpi: null,
    sos_rank: null,
    vs_top50: [0, 0],
    runs_for: 0,
    runs_against: 0,
    hits: 0,
    home_runs: 0,
    stolen_bases: 0,
    conf_rem: 0,
    last10: [0, 0],
    streak: 0,
    berth: null,
    power: null,
    ...extra,
  };
}

export function conference(abbrev: string, rows: StandingsRow[], extra: Partial<ConferenceStandings> = {}): ConferenceStandings {
  return { conference_id: abbrev.length, name: `${abbrev} Conference`, abbrev, berths: 0, tier: null, up: 0, down: 0, rows, ...extra };
}
