// Faces for the Rushmore tests.
import type { Mountain, RushmoreFace } from "./rushmoreTypes";

export function face(id: number, name: string, extra: Partial<RushmoreFace> = {}): RushmoreFace {
  return {
    player_id: id,
    name,
    position: "SS",
    program_id: 10,
    school: "Lakeside",
    colors: { primary: "#1d3f8a", secondary: "#f2c230" },
    face_key: `${id}|${name}|Town, ST`,
    first: 2029,
    last: 2032,
    seasons: 4,
    war: 8.44,
    score: 0.834,
    qualified: true,
    honors: [],
    titles: 0,
    omaha: 0,
    best_finish: "none",
    best_year: null,
    carved: 2033,
    picked_by: null,
    ...extra,
  };
}

export function mountain(extra: Partial<Mountain> = {}): Mountain {
  return { faces: [], next: [], events: [], editable: false, seasons: 3, ...extra };
}
