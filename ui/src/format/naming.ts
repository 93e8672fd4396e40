// The naming map: the interface is written with the real-world terms, and
// this module rewrites those fixed texts into the names of the universe in
// force. Only the interface's own texts go through it, never data.
import type { Naming } from "../frame/api";

export const builtInNaming = {
  playoff: "National Tournament",
  series: "Championship Series",
  series_short: "Championship Series",
  series_trip: "Championship Series",
  finals: "National Finals",
  player_of_year: "Player of the Year",
  pitcher_of_year: "Pitcher of the Year",
  freshman_of_year: "Freshman of the Year",
  coach_of_year: "Coach of the Year",
  all_american: "All-National",
  all_conference: "All-Conference",
  gold_glove: "Fielding Award",
  silver_slugger: "Hitting Award",
} as const;

export type NamingKey = keyof typeof builtInNaming;
export type Names = Record<NamingKey, string>;

// Matching order matters: a longer term is listed before any term it contains.
const TERMS: ReadonlyArray<readonly [string, NamingKey, string]> = [
  ["College World Series (CWS)", "series", ""],
  ["College World Series", "series", ""],
  ["CWS Finals", "finals", ""],
  ["National Finals", "finals", ""],
  ["NCAA Tournament", "playoff", ""],
  ["National tournament", "playoff", ""],
  ["National championship", "playoff", ""],
  ["Player of the Year", "player_of_year", ""],
  ["Pitcher of the Year", "pitcher_of_year", ""],
  ["Freshman of the Year", "freshman_of_year", ""],
  ["Coach of the Year", "coach_of_year", ""],
  ["All-Americans", "all_american", "s"],
  ["All-American", "all_american", ""],
  ["All-America", "all_american", ""],
  ["All-Conference", "all_conference", ""],
  ["Gold Gloves", "gold_glove", "s"],
  ["Gold Glove", "gold_glove", ""],
  ["Silver Sluggers", "silver_slugger", "s"],
  ["Silver Slugger", "silver_slugger", ""],
  ["Omaha", "series_trip", ""],
  ["CWS", "series_short", ""],
  ["NCAA field", "playoff", ""],
  ["NCAA", "playoff", ""],
];

let names: Names = { ...builtInNaming };

export function applyNaming(naming: Partial<Naming> | null | undefined): void {
  const next: Names = { ...builtInNaming };
  if (naming) {
    for (const key of Object.keys(builtInNaming) as NamingKey[]) {
      const value = naming[key];
      if (typeof value === "string") next[key] = value;
    }
  }
  names = next;
}

export function namesInForce(): Readonly<Names> {
  return names;
}

/** One left-to-right pass; replaced text is never scanned again. */
export function renameTerms(text: string): string {
  let out = "";
  let i = 0;
  outer: while (i < text.length) {
    for (const [term, key, suffix] of TERMS) {
      if (text.startsWith(term, i)) {
        out += names[key] + suffix;
        i += term.length;
        continue outer;
      }
    }
    out += text[i];
    i += 1;
  }
  return out;
}

type Renamed<T> = T extends string ? string : T extends object ? { readonly [K in keyof T]: Renamed<T[K]> } : T;

/** A read-only view of a label table whose texts are renamed when read. */
export function renamingView<T extends object>(table: T): Renamed<T> {
  return new Proxy(table, {
    get(target, property, receiver) {
      const value: unknown = Reflect.get(target, property, receiver);
      if (typeof value === "string") return renameTerms(value);
      if (value !== null && typeof value === "object") return renamingView(value);
      return value;
    },
    set: () => false,
    deleteProperty: () => false,
    defineProperty: () => false,
  }) as Renamed<T>;
}

/** Game stage labels, shared by the season, bracket and history screens. */
export const stageLabels = renamingView({
  regular: "Regular Season",
  conference: "Conference Tournament",
  regional: "Regional",
  super: "Super Regional",
  cws: "College World Series",
  final: "CWS Finals",
});

/** Season finish labels. */
export const finishLabels = renamingView({
  none: "",
  conference: "Conf Tournament",
  regional: "Regional",
  super: "Super Regional",
  cws: "CWS",
  finals: "CWS Finals",
  champion: "National Champion",
});
