// The ratings table's rows: which players a scope and the filters keep.
import type { Id, Scope } from "../../frame/api";
import type { RosterPlayer } from "../../frame/shell/types";

export interface RatedPlayer extends RosterPlayer {
  program_id: Id;
  school: string;
  conference_id: Id;
  conference: string;
}

export interface RatingsFilters {
  search: string;
  /** "" for all. */
  position: string;
  klass: string;
}

export const noRatingsFilters: RatingsFilters = { search: "", position: "", klass: "" };

export const classOptions: ReadonlyArray<{ value: string; label: string }> = [
  { value: "IN", label: "Incoming" },
  { value: "FR", label: "Freshman" },
  { value: "SO", label: "Sophomore" },
  { value: "JR", label: "Junior" },
  { value: "SR", label: "Senior" },
  { value: "--", label: "Unclassified" },
];

/** Class order IN, FR, SO, JR, SR, --; anything else after them. */
export function classOrder(code: string): number {
  const at = classOptions.findIndex((c) => c.value === code);
  return at < 0 ? classOptions.length : at;
}

export function inScope(p: RatedPlayer, scope: Scope): boolean {
  if (scope.kind === "conference") return p.conference_id === scope.id;
  if (scope.kind === "program") return p.program_id === scope.id;
  return true;
}

/** Search text without case or apostrophes, so "obrien" finds "O'Brien". */
export const searchFold = (text: string): string => text.toLowerCase().replace(/['\u2019]/g, "");

export function ratedRows(players: readonly RatedPlayer[], scope: Scope, f: RatingsFilters): RatedPlayer[] {
  const needle = searchFold(f.search.trim());
  return players.filter(
    (p) =>
      inScope(p, scope) &&
      (f.position === "" || p.position === f.position) &&
      (f.klass === "" || p.class === f.klass) &&
      (needle === "" || searchFold([p.first_name, p.last_name, p.school, p.conference].join(" ")).includes(needle)),
  );
}
