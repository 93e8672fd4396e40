// The staging of plays: the frames the field shows between two views, pitch
// by pitch, with the ball's flight, the runners' moves and a banner. Times
// are in ms before the speed factor; nothing here decides a play.
import type { Id } from "../frame/api";
import { formatOrdinal } from "../format/format";
import {
  batterUp,
  sameHalf,
  type GameView,
  type HitterPosition,
  type LiveState,
  type Play,
  type PlayEvent,
} from "./gameView";
import {
  BACKSTOP,
  BASES,
  BUNT_SPOT,
  ERROR_ROLL,
  FIELDERS,
  HIT_SPOTS,
  HOME,
  HOME_RUN_EXITS,
  MOUND,
  type HomeRunDirection,
  type Point,
} from "./fieldPoints";
import { bannerTitles, playText, viewNames } from "./playText";

/** The scoreboard numbers a frame shows. */
export interface Tally {
  top: boolean;
  inning: number;
  outs: number;
  over: boolean;
  bases: [boolean, boolean, boolean];
  runs: [number, number];
  hits: [number, number];
  errors: [number, number];
  innings: [number[], number[]];
}

/** A runner or the batter: 0 the box, 1 to 3 a base, 4 home; `out` where he was put out. */
export interface Actor {
  id: Id;
  spot: number;
  out: boolean;
}

export interface BallLeg {
  from: Point;
  to: Point;
  ms: number;
  /** Height of the arc in grid units; 0 on the ground. */
  arc: number;
}

export interface Ball {
  key: string;
  legs: BallLeg[];
  gone: boolean;
}

export interface Banner {
  key: string;
  title: string;
  text: string;
  tone: "good" | "bad" | null;
  runs: number;
  big: boolean;
}

export interface StageFrame {
  /** The view the frame belongs to. */
  view: GameView;
  /** The view whose fielders are drawn. */
  field: GameView;
  tally: Tally;
  actors: Actor[];
  /** The pitcher on the mound and his running pitch count. */
  pitcher: Id | null;
  pitches: number;
  /** The pitch being shown, 0 for none. */
  pitch: number;
  ball: Ball | null;
  highlight: HitterPosition | null;
  banner: Banner | null;
  /** How many of the view's plays have been told. */
  told: number;
  ms: number;
}

const NOT_PITCHED: ReadonlySet<PlayEvent> = new Set(["stolen_base", "caught_stealing", "wild_pitch"]);
const HITS: ReadonlySet<PlayEvent> = new Set(["single", "double", "triple", "home_run"]);
/** Batters put out on these are out at first, not at the plate. */
const OUT_AT_FIRST: ReadonlySet<PlayEvent> = new Set(["ground_out", "double_play", "sac_bunt"]);
const OUTFIELD: ReadonlySet<string> = new Set(["LF", "CF", "RF"]);

const PAUSES: Partial<Record<PlayEvent, number>> = {
  single: 650,
  double: 750,
  triple: 800,
  home_run: 1100,
  caught_stealing: 700,
  wild_pitch: 550,
  walk: 600,
  intentional_walk: 600,
  hit_by_pitch: 600,
  stolen_base: 650,
};
const DEFAULT_PAUSE = 520;
const FIRST_FRAME_MS = 280;
const SCORED_MS = 350;
const HALF_OVER_MS = 900;

export function isPitchPlay(play: Play): boolean {
  return !NOT_PITCHED.has(play.event);
}

/** One pitch frame's time: 880 ms shared among the pitches, kept within 90..190. */
export function pitchFrameMs(pitches: number): number {
  return Math.min(190, Math.max(90, 880 / Math.max(1, pitches)));
}

export function tallyOf(state: LiveState): Tally {
  const [away, home] = state.teams;
  return {
    top: state.top,
    inning: state.inning,
    outs: state.outs,
    over: state.over,
    bases: [state.bases[0] !== null, state.bases[1] !== null, state.bases[2] !== null],
    runs: [away.runs, home.runs],
    hits: [away.hits, home.hits],
    errors: [away.errors, home.errors],
    innings: [[...away.innings], [...home.innings]],
  };
}

function runnersOf(state: LiveState): Actor[] {
  const list: Actor[] = [];
  state.bases.forEach((id, base) => {
    if (id !== null) list.push({ id, spot: base + 1, out: false });
  });
  return list;
}

function mound(state: LiveState) {
  return state.teams[state.top ? 1 : 0].pitcher;
}

/** The field as a view stands, with every play told. */
export function initialFrame(view: GameView): StageFrame {
  const state = view.state;
  const actors = runnersOf(state);
  const up = state.over ? null : batterUp(state);
  if (up !== null) actors.push({ id: up, spot: 0, out: false });
  const pitcher = mound(state);
  return {
    view,
    field: view,
    tally: tallyOf(state),
    actors,
    pitcher: pitcher.id,
    pitches: state.over ? 0 : pitcher.pitches,
    pitch: 0,
    ball: null,
    highlight: null,
    banner: null,
    told: state.plays.length,
    ms: 0,
  };
}

/** Left, center or right field for a home run, the same every time the play is staged. */
export function homeRunDirection(play: Play): HomeRunDirection {
  const n = Math.abs(play.batter * 7 + play.inning * 3 + play.outs) % 3;
  return n === 0 ? "LF" : n === 1 ? "CF" : "RF";
}

function fielderPoint(zone: HitterPosition | null): Point {
  return zone && zone !== "DH" ? FIELDERS[zone] : FIELDERS.SS;
}

function hitSpot(zone: HitterPosition | null, kind: 0 | 1 | 2): Point {
  if (zone && zone !== "C" && zone !== "DH") return HIT_SPOTS[zone][kind];
  return fielderPoint(zone);
}

/** Second base, third base or home for a runner who started on 1, 2 or 3; `none` when nobody is out. */
function baseAfterOut(play: Play, none: Point): Point {
  const out = play.moves.find((m) => m.from >= 1 && m.to === 0);
  if (!out) return none;
  return out.from >= 3 ? HOME : BASES[out.from]!;
}

const leg = (from: Point, to: Point, ms: number, arc = 0): BallLeg => ({ from, to, ms, arc });

/** The ball's flight of a play, or none when the ball does not travel. */
export function ballLegs(play: Play): { legs: BallLeg[]; gone: boolean } | null {
  const zone = play.zone;
  const fielder = fielderPoint(zone);
  const outfield = zone !== null && OUTFIELD.has(zone);
  switch (play.event) {
    case "single":
      return { legs: [outfield ? leg(HOME, hitSpot(zone, 0), 520, 9) : leg(HOME, hitSpot(zone, 0), 330)], gone: false };
    case "double":
      return { legs: [leg(HOME, hitSpot(zone, 1), 620, outfield ? 12 : 3)], gone: false };
    case "triple":
      return { legs: [leg(HOME, hitSpot(zone, 2), 700, 12)], gone: false };
    case "home_run":
      return { legs: [leg(HOME, HOME_RUN_EXITS[homeRunDirection(play)], 1000, 22)], gone: true };
    case "ground_out":
      return { legs: [leg(HOME, fielder, 330), leg(fielder, BASES[0], 230)], gone: false };
    case "double_play": {
      const pivot = zone === "1B" || zone === "2B" ? FIELDERS.SS : FIELDERS["2B"];
      return { legs: [leg(HOME, fielder, 300), leg(fielder, pivot, 200), leg(pivot, BASES[0], 220)], gone: false };
    }
    case "fielders_choice":
      return { legs: [leg(HOME, fielder, 320), leg(fielder, baseAfterOut(play, BASES[0]), 230)], gone: false };
    case "fly_out":
      return { legs: [leg(HOME, fielder, 720, 16)], gone: false };
    case "sac_fly":
      return { legs: [leg(HOME, fielder, 720, 16), leg(fielder, HOME, 320)], gone: false };
    case "line_out":
      return { legs: [leg(HOME, fielder, 300, 3)], gone: false };
    case "reached_on_error":
      return { legs: [leg(HOME, fielder, 330), leg(fielder, ERROR_ROLL, 260)], gone: false };
    case "sac_bunt":
      return { legs: [leg(HOME, BUNT_SPOT, 220), leg(BUNT_SPOT, BASES[0], 260)], gone: false };
    case "caught_stealing":
      return { legs: [leg(FIELDERS.C, baseAfterOut(play, BASES[1]), 300)], gone: false };
    case "wild_pitch":
      return { legs: [leg(HOME, BACKSTOP, 260)], gone: false };
    default:
      return null;
  }
}

function flightHighlight(play: Play): HitterPosition | null {
  if (play.event === "caught_stealing") return "C";
  if (play.event === "home_run") return homeRunDirection(play);
  return play.zone;
}

/** Where a mover ends: home when he scored; put out at first, at the plate or at the base after his own. */
function moved(play: Play, from: number, to: number): { spot: number; out: boolean } {
  if (to !== 0) return { spot: to, out: false };
  if (from === 0) return { spot: OUT_AT_FIRST.has(play.event) ? 1 : 0, out: true };
  return { spot: Math.min(4, from + 1), out: true };
}

function afterPlay(tally: Tally, play: Play, over: boolean): Tally {
  const bats = play.top ? 0 : 1;
  const fields = 1 - bats;
  const next: Tally = {
    ...tally,
    over,
    outs: play.outs + play.moves.filter((m) => m.to === 0).length,
    bases: [(play.bases & 1) !== 0, (play.bases & 2) !== 0, (play.bases & 4) !== 0],
    runs: [...tally.runs],
    hits: [...tally.hits],
    errors: [...tally.errors],
    innings: [[...tally.innings[0]], [...tally.innings[1]]],
  };
  next.runs[bats] += play.runs;
  const innings = next.innings[bats];
  while (innings.length < play.inning) innings.push(0);
  innings[play.inning - 1] = (innings[play.inning - 1] ?? 0) + play.runs;
  if (HITS.has(play.event)) next.hits[bats] += 1;
  if (play.event === "reached_on_error") next.errors[fields] += 1;
  return next;
}

/** A new half-inning: its inning and side, empty bases, no outs, and the batting team's inning begun. */
function startHalf(tally: Tally, play: Play): Tally {
  const bats = play.top ? 0 : 1;
  const innings: [number[], number[]] = [[...tally.innings[0]], [...tally.innings[1]]];
  while (innings[bats].length < play.inning) innings[bats].push(0);
  return { ...tally, top: play.top, inning: play.inning, outs: play.outs, bases: [false, false, false], innings };
}

/** The frames that stage the plays `next` brings beyond `prev`, in order. */
export function buildStageFrames(prev: GameView, next: GameView): StageFrame[] {
  const plays = next.state.plays.slice(prev.state.plays.length);
  if (plays.length === 0) return [];
  const names = viewNames(next, prev);
  const field = sameHalf(prev.state, next.state) ? next : prev;
  const frames: StageFrame[] = [];
  let tally = tallyOf(prev.state);
  let runners = runnersOf(prev.state);
  const onMound = mound(prev.state);
  let pitcher: Id = onMound.id;
  let pitches = onMound.pitches;
  let told = prev.state.plays.length;

  const push = (frame: Partial<StageFrame> & { ms: number; actors: Actor[] }) =>
    frames.push({
      view: next,
      field,
      tally,
      pitcher,
      pitches,
      pitch: 0,
      ball: null,
      highlight: null,
      banner: null,
      told,
      ...frame,
    });

  plays.forEach((play, index) => {
    if (play.inning !== tally.inning || play.top !== tally.top) {
      tally = startHalf(tally, play);
      runners = [];
    }
    const pitched = isPitchPlay(play);
    // A steal or a wild pitch happens with the next pitch play's batter at the plate; with
    // none among the new plays, the batter due up, unless the play ended the half.
    const dueUp = next.state.inning === play.inning && next.state.top === play.top ? batterUp(next.state) : null;
    const batter = pitched ? play.batter : (plays.slice(index + 1).find(isPitchPlay)?.batter ?? dueUp);
    if (play.pitcher !== pitcher) {
      pitcher = play.pitcher;
      pitches = 0;
    }
    const atBat = (): Actor[] => (batter === null ? [...runners] : [...runners, { id: batter, spot: 0, out: false }]);
    if (index === 0) push({ ms: FIRST_FRAME_MS, actors: atBat() });

    const shown = pitched ? play.pitches : play.event === "wild_pitch" ? 1 : 0;
    const each = pitchFrameMs(shown);
    for (let n = 1; n <= shown; n++) {
      if (pitched) {
        pitches += 1;
        push({
          ms: each,
          actors: atBat(),
          pitch: n,
          ball: { key: `pitch-${told}-${n}`, legs: [leg(MOUND, HOME, 0.85 * each)], gone: false },
        });
      } else {
        push({ ms: each, actors: atBat() });
      }
    }

    const flight = ballLegs(play);
    const total = flight ? flight.legs.reduce((sum, l) => sum + l.ms, 0) : 0;
    const ball: Ball | null = flight ? { key: `flight-${told}`, ...flight } : null;
    if (ball) push({ ms: 0.55 * total, actors: atBat(), ball, highlight: flightHighlight(play) });

    const actors = atBat().map((a) => ({ ...a }));
    for (const move of play.moves) {
      const place = moved(play, move.from, move.to);
      const actor = actors.find((a) => a.id === move.player);
      if (actor) Object.assign(actor, place);
      else actors.push({ id: move.player, ...place });
    }
    const last = index === plays.length - 1;
    tally = afterPlay(tally, play, last && next.state.over);
    told += 1;
    const bats = play.top ? 0 : 1;
    const tone = play.runs === 0 ? null : bats === next.user_side ? "good" : "bad";
    push({
      ms: 0.45 * total + (PAUSES[play.event] ?? DEFAULT_PAUSE) + (play.runs > 0 ? SCORED_MS : 0),
      actors,
      ball,
      banner: {
        key: `play-${told}`,
        title: bannerTitles[play.event],
        text: playText(play, names),
        tone,
        runs: play.runs,
        big: play.event === "home_run" || play.event === "triple" || play.runs >= 2,
      },
    });
    runners = actors.filter((a) => !a.out && a.spot >= 1 && a.spot <= 3);

    if (last && tally.outs >= 3 && !next.state.over) {
      const [away, home] = next.teams;
      push({
        ms: HALF_OVER_MS,
        actors: runners,
        banner: {
          key: `half-${told}`,
          title: `${play.top ? "Middle" : "End"} ${formatOrdinal(play.inning)}`,
          text: `${away.school} ${tally.runs[0]}, ${home.school} ${tally.runs[1]}`,
          tone: null,
          runs: 0,
          big: false,
        },
      });
    }
  });
  return frames;
}
