// Plays and substitutions told as sentences, and the banner titles of the
// field. Only retells what the native side reports.
import type { Id } from "../frame/api";
import type { GameView, Play, PlayEvent, PlayMove, Substitution } from "./gameView";

/** A player's last name by id; "—" for one it does not know. */
export type NameLookup = (id: Id) => string;

export function viewNames(...views: ReadonlyArray<GameView | null | undefined>): NameLookup {
  return (id) => {
    for (const view of views) {
      const found = view && Object.hasOwn(view.players, String(id)) ? view.players[String(id)] : undefined;
      if (found) return found.last;
    }
    return "—";
  };
}

const zoneWords: Readonly<Record<string, string>> = {
  C: "catcher",
  "1B": "first",
  "2B": "second",
  SS: "short",
  "3B": "third",
  LF: "left",
  CF: "center",
  RF: "right",
};

const fielderNames: Readonly<Record<string, string>> = {
  C: "the catcher",
  "1B": "the first baseman",
  "2B": "the second baseman",
  SS: "the shortstop",
  "3B": "the third baseman",
  LF: "the left fielder",
  CF: "the center fielder",
  RF: "the right fielder",
};

export const bannerTitles: Readonly<Record<PlayEvent, string>> = {
  strikeout: "Strikeout",
  walk: "Walk",
  intentional_walk: "Intentional walk",
  hit_by_pitch: "Hit by pitch",
  single: "Single",
  double: "Double",
  triple: "Triple",
  home_run: "Home run",
  ground_out: "Ground out",
  fielders_choice: "Fielder's choice",
  double_play: "Double play",
  fly_out: "Fly out",
  sac_fly: "Sacrifice fly",
  line_out: "Line out",
  reached_on_error: "Error",
  stolen_base: "Stolen base",
  caught_stealing: "Caught stealing",
  wild_pitch: "Wild pitch",
  sac_bunt: "Sacrifice bunt",
};

/** Base 1 to 3 by name; anything past third is home. */
export function baseName(base: number): string {
  if (base === 1) return "first";
  if (base === 2) return "second";
  if (base === 3) return "third";
  return "home";
}

function to(play: Play): string {
  if (play.zone === null) return "";
  const word = zoneWords[play.zone];
  return word ? ` to ${word}` : "";
}

function firstFromBase(play: Play): PlayMove | undefined {
  return play.moves.find((m) => m.from >= 1);
}

function mainText(play: Play, batter: string): string {
  switch (play.event) {
    case "strikeout":
      return `${batter} strikes out`;
    case "walk":
      return `${batter} walks`;
    case "intentional_walk":
      return `${batter} walked intentionally`;
    case "hit_by_pitch":
      return `${batter} hit by a pitch`;
    case "single":
      return `${batter} singles${to(play)}`;
    case "double":
      return `${batter} doubles${to(play)}`;
    case "triple":
      return `${batter} triples${to(play)}`;
    case "home_run":
      return play.runs === 4 ? `${batter} hits a grand slam` : `${batter} homers`;
    case "ground_out":
      return `${batter} grounds out${to(play)}`;
    case "fielders_choice":
      return `${batter} reaches on a fielder's choice`;
    case "double_play":
      return `${batter} grounds into a double play`;
    case "fly_out":
      return `${batter} flies out${to(play)}`;
    case "sac_fly":
      return `${batter} hits a sacrifice fly${to(play)}`;
    case "line_out":
      return `${batter} lines out${to(play)}`;
    case "reached_on_error":
      return `${batter} reaches on an error by ${(play.zone && fielderNames[play.zone]) || "the defense"}`;
    case "stolen_base": {
      const end = firstFromBase(play)?.to;
      return `${batter} steals ${end === 2 ? "second" : end === 3 ? "third" : "a base"}`;
    }
    case "caught_stealing": {
      const start = firstFromBase(play)?.from;
      return `${batter} caught stealing ${start === undefined ? "first" : baseName(start + 1)}`;
    }
    case "wild_pitch":
      return "Wild pitch";
    case "sac_bunt":
      return `${batter} sacrifices`;
  }
}

const thrownOutReach: Partial<Record<PlayEvent, number>> = { single: 2, double: 3, fly_out: 1, sac_fly: 1 };

/** "A", "A and B", "A, B and C". */
function namesInTurn(names: readonly string[]): string {
  if (names.length <= 1) return names.join("");
  return `${names.slice(0, -1).join(", ")} and ${names[names.length - 1]}`;
}

/** The sentence of one play: what happened, then the runners put out, moved on and scored. */
export function playText(play: Play, names: NameLookup): string {
  const parts = [mainText(play, names(play.batter))];
  const runners = play.moves.filter((m) => m.from >= 1);
  if (play.event === "fielders_choice") {
    const out = runners.find((m) => m.to === 0);
    if (out) parts.push(`${names(out.player)} out at ${baseName(out.from + 1)}`);
  }
  const reach = thrownOutReach[play.event];
  if (reach !== undefined) {
    for (const m of runners) {
      if (m.to === 0) parts.push(`${names(m.player)} thrown out at ${baseName(m.from + reach)}`);
    }
  }
  if (play.event !== "stolen_base" && play.event !== "caught_stealing") {
    for (const m of runners) {
      if (m.to >= 1 && m.to <= 3) parts.push(`${names(m.player)} to ${baseName(m.to)}`);
    }
  }
  const scored = play.moves
    .filter((m) => m.to === 4 && !(play.event === "home_run" && m.from === 0))
    .map((m) => names(m.player));
  if (scored.length > 0) parts.push(`${namesInTurn(scored)} ${scored.length === 1 ? "scores" : "score"}`);
  if (play.moves.length === 0 && play.event !== "home_run" && play.runs > 0) {
    parts.push(play.runs === 1 ? "a run scores" : `${play.runs} runs score`);
  }
  return parts.join(", ");
}

export function substitutionText(sub: Substitution, names: NameLookup): string {
  const into = names(sub.player_in);
  const out = names(sub.player_out);
  switch (sub.kind) {
    case "pitcher":
      return `${into} pitching for ${out}`;
    case "pinch_hitter":
      return `${into} pinch hits for ${out}`;
    case "pinch_runner":
      return `${into} pinch runs for ${out}`;
    case "defense":
      return `${into} in at ${sub.position ?? ""} for ${out}`;
    case "switch":
      return `${into} to ${sub.position ?? ""}, ${out} trades with him`;
  }
}
