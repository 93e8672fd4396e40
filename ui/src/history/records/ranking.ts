// The full ranking's filters and orders.
import type { Id } from "../../frame/api";
import type { LeaderRow } from "./leaders";

export type RankingSort = "rank" | "player" | "school";

export interface RankingFilters {
  search: string;
  /** "" for every position. */
  position: string;
  sort: RankingSort;
  mine: boolean;
}

export const defaultRankingFilters: RankingFilters = { search: "", position: "", sort: "rank", mine: false };

export function isDefaultRanking(f: RankingFilters): boolean {
  return f.search === "" && f.position === "" && f.sort === "rank" && !f.mine;
}

/** The positions of the rows, each once, sorted. */
export function listedPositions(rows: readonly LeaderRow[]): string[] {
  return [...new Set(rows.map((r) => r.position))].sort();
}

const collator = new Intl.Collator();

export function rankingRows(rows: readonly LeaderRow[], f: RankingFilters, programId: Id): LeaderRow[] {
  const needle = f.search.trim().toLowerCase();
  const kept = rows.filter(
    (r) =>
      (needle === "" || [r.name, r.school, r.years].some((text) => text.toLowerCase().includes(needle))) &&
      (f.position === "" || r.position === f.position) &&
      (!f.mine || r.program_id === programId),
  );
  const byRank = (a: LeaderRow, b: LeaderRow) => a.rank - b.rank;
  if (f.sort === "player") return kept.sort((a, b) => collator.compare(a.name, b.name) || byRank(a, b));
  if (f.sort === "school") return kept.sort((a, b) => collator.compare(a.school, b.school) || byRank(a, b));
  return kept.sort(byRank);
}
