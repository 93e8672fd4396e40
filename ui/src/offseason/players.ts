// What the roster lists show of a player: his group, the ratings that count at
// his position, class words and the orders the lists sort by.
import { hittingLabels, isPitcher, pitchingLabels, positions, ratingNames, type RatingKey } from "../frame/api";

export type Group = "hitters" | "pitchers";

export function groupOf(position: string): Group {
  return isPitcher(position) ? "pitchers" : "hitters";
}

/** Position order C … DH, SP, RP; an unknown code sorts last. */
export function positionOrder(position: string): number {
  const at = (positions as readonly string[]).indexOf(position);
  return at < 0 ? positions.length : at;
}

// Indexes into the player's set of the ratings his position weighs.
const COUNTING: Readonly<Record<string, readonly number[]>> = {
  C: [0, 1, 2, 4, 7],
  "1B": [0, 1, 2, 5],
  "2B": [0, 1, 2, 3, 5, 7],
  SS: [0, 1, 2, 3, 5, 7],
  "3B": [0, 1, 2, 3, 5, 7],
  LF: [0, 1, 2, 3, 6, 7],
  CF: [0, 1, 2, 3, 6, 7],
  RF: [0, 1, 2, 3, 6, 7],
  DH: [0, 1, 2],
  SP: [0, 1, 2, 3, 4],
  RP: [0, 1, 2, 3, 4],
};

export function countsAt(position: string, index: number): boolean {
  return COUNTING[position]?.includes(index) ?? false;
}

/** Indexes of the set that do not count at the position (shown dimmed). */
export function offIndexes(position: string): number[] {
  const size = isPitcher(position) ? pitchingLabels.length : hittingLabels.length;
  return Array.from({ length: size }, (_, i) => i).filter((i) => !countsAt(position, i));
}

/** Short labels and their long titles of a position's rating set. */
export function ratingLabels(position: string): ReadonlyArray<{ short: string; title: string }> {
  const titles = isPitcher(position)
    ? ["Stamina", "Fastball", "Offspeed", "Control", "IQ"]
    : ["Contact", "Power", "Eye", "Speed", "Catcher glove", "Infield glove", "Outfield glove", "Arm"];
  const shorts: readonly string[] = isPitcher(position) ? pitchingLabels : hittingLabels;
  return shorts.map((short, i) => ({ short, title: titles[i]! }));
}

/** Display name of a rating column; a name not in the list is shown unchanged. */
export function ratingDisplayName(name: string): string {
  return Object.hasOwn(ratingNames, name) ? ratingNames[name as RatingKey] : name;
}

const CLASS_WORDS: Readonly<Record<string, string>> = {
  IN: "Incoming",
  FR: "Freshman",
  SO: "Sophomore",
  JR: "Junior",
  SR: "Senior",
};

export function classWord(code: string): string {
  return CLASS_WORDS[code] ?? "";
}

/**
 * A grade as a number for sorting, best highest: A+ 12, A 11, A- 10 … D- 1;
 * a missing or unknown grade is 0, after D-.
 */
export function gradeValue(grade: string | null | undefined): number {
  const match = /^([ABCD])([+-]?)$/.exec(grade ?? "");
  if (!match) return 0;
  const base = { A: 10, B: 7, C: 4, D: 1 }[match[1] as "A" | "B" | "C" | "D"];
  return base + (match[2] === "+" ? 2 : match[2] === "-" ? 0 : 1);
}

export interface Named {
  first_name: string;
  last_name: string;
}

export function fullName(p: Named): string {
  return `${p.first_name} ${p.last_name}`;
}

/** Hitters and pitchers of a list, each with its count. */
export function splitGroups<T extends { position: string }>(rows: readonly T[]): Record<Group, T[]> {
  return {
    hitters: rows.filter((r) => !isPitcher(r.position)),
    pitchers: rows.filter((r) => isPitcher(r.position)),
  };
}
