// A small Game Day view for the tests: two teams of nine with a bench and a
// bullpen, the user away, before or after the first pitch.
import type { GameView, HitterPosition, LiveState, Play, TeamState, ViewPlayer } from "./gameView";

const positions: HitterPosition[] = ["CF", "SS", "1B", "DH", "3B", "LF", "RF", "C", "2B"];

function hitter(id: number, last: string, listed: HitterPosition, hand: "L" | "R" | "S" = "R"): ViewPlayer {
  return {
    name: `Pat ${last}`,
    last,
    face_key: `${id}|Pat ${last}|Akron, OH`,
    class: "JR",
    listed,
    hand,
    ratings: [50, 50, 50, 60, 50, 50, 50, 50],
    ovr: [40, 50, 50, 50, 50, 50, 50, 50, 50],
    condition: 100,
    readiness: null,
    limit: null,
    batting: null,
    pitching: null,
  };
}

function pitcher(id: number, last: string, limit: number, available = true): ViewPlayer {
  return {
    name: `Sam ${last}`,
    last,
    face_key: `${id}|Sam ${last}|Akron, OH`,
    class: "SO",
    listed: "SP",
    hand: "R",
    ratings: [55, 55, 55, 55, 55],
    ovr: [55, 50],
    condition: null,
    readiness: {
      percent: available ? 100 : 70,
      pitches_7_days: available ? 0 : 60,
      consecutive_days: 0,
      pitched_today: false,
      start_available: available,
      relief_available: available,
      start_ready_in: available ? 0 : 3,
      relief_ready_in: 0,
    },
    limit,
    batting: null,
    pitching: null,
  };
}

function team(base: number): { state: TeamState; players: Record<string, ViewPlayer> } {
  const players: Record<string, ViewPlayer> = {};
  const lineup = positions.map((position, k) => {
    const id = base + k + 1;
    players[id] = hitter(id, `H${id}`, position, k === 0 ? "L" : "R");
    return { id, position };
  });
  const bench = [base + 20, base + 21];
  for (const id of bench) players[id] = hitter(id, `B${id}`, "LF");
  const starter = base + 30;
  const bullpen = [base + 31, base + 32];
  players[starter] = pitcher(starter, `P${starter}`, 90);
  for (const id of bullpen) players[id] = pitcher(id, `R${id}`, 40);
  return {
    players,
    state: {
      lineup,
      up: 0,
      pitcher: { id: starter, pitches: 0, limit: 90, fatigue: 0 },
      bench,
      bullpen,
      runs: 0,
      hits: 0,
      errors: 0,
      innings: [],
      batting: [],
      pitching: [],
    },
  };
}

/** Away ids 101.., home ids 201..; the user's program 1 is away. */
export function testView(extra: Partial<GameView> = {}, state: Partial<LiveState> = {}): GameView {
  const away = team(100);
  const home = team(200);
  away.state.innings = [0];
  const view: GameView = {
    game_id: 77,
    started: true,
    stage: "regular",
    week: 3,
    weekday: "Fri",
    user_side: 0,
    teams: [
      { program_id: 1, school: "Alder", nickname: "Owls", colors: { primary: "#1F3A68", secondary: "#F2EFE6" }, w: 4, l: 2 },
      { program_id: 2, school: "Birch", nickname: "Bees", colors: { primary: "#7A1F1F", secondary: "#FFFFFF" }, w: 3, l: 3 },
    ],
    players: { ...away.players, ...home.players },
    state: {
      inning: 1,
      top: true,
      outs: 0,
      over: false,
      bases: [null, null, null],
      teams: [away.state, home.state],
      plays: [],
      subs: [],
      calls: ["normal", "bunt"],
      advice: null,
      odds: { reach: 0.31, k: 0.2, hr: 0.03 },
      bench_odds: [],
      pen_odds: [],
      ...state,
    },
    starters: [],
    card: [],
    start_odds: [],
    bat_odds: [],
    ...extra,
  };
  return view;
}

export function play(extra: Partial<Play> = {}): Play {
  return {
    inning: 1,
    top: true,
    batter: 101,
    pitcher: 230,
    event: "strikeout",
    outs: 0,
    runs: 0,
    bases: 0,
    pitches: 4,
    zone: null,
    moves: [{ player: 101, from: 0, to: 0 }],
    ...extra,
  };
}

/** The view after some plays: the state moved on as the native side would report it. */
export function after(view: GameView, plays: Play[], state: Partial<LiveState> = {}): GameView {
  return { ...view, state: { ...view.state, plays: [...view.state.plays, ...plays], ...state } };
}
