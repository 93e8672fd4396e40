// Small board rows for the recruiting tests.
import type { BoardRow, LinePlace } from "./types";

export function boardRow(id: number, extra: Partial<BoardRow> = {}): BoardRow {
  return {
    id,
    first_name: "Sam",
    last_name: `Recruit${id}`,
    position: "SS",
    hometown: "Tulsa",
    home_state: "OK",
    stars: 3,
    ovr: null,
    potential: null,
    scouted: false,
    interest: 50,
    rank: 5,
    pitched_this_week: false,
    pitches: 0,
    gained: 0,
    busts: 0,
    weeks: [0, 0, 0, 0],
    target: false,
    signed_with: null,
    leading: false,
    line: null,
    national_rank: id,
    position_rank: id,
    miles: 300,
    depth: 2,
    need: 0.5,
    rival: null,
    rival_colors: null,
    margin: 0,
    gap: 0,
    ...extra,
  };
}

const colors = { primary: "#112233", secondary: "#ffffff" };
export const school = (name: string, open = 2) => ({ school: name, colors, open });

export function linePlace(place: number, ahead: string[], extra: Partial<LinePlace> = {}): LinePlace {
  return { place, out: 0, ahead: ahead.map((s) => school(s)), next: null, ...extra };
}
