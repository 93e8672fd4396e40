// The orderings, filters and verdicts of the season review screens.
import type { Goal } from "../../career/careerTypes";
import { finishRank, type Finish, type SeasonRow } from "../seasonRow";

const collator = new Intl.Collator();

/** Deepest run first, then the better final RPI (unranked last), then school name. */
export function reviewOrder(a: SeasonRow, b: SeasonRow): number {
  const finish = finishRank(b.finish) - finishRank(a.finish);
  if (finish !== 0) return finish;
  const ra = a.rpi_rank ?? Number.POSITIVE_INFINITY;
  const rb = b.rpi_rank ?? Number.POSITIVE_INFINITY;
  if (ra !== rb) return ra < rb ? -1 : 1;
  return collator.compare(a.school, b.school);
}

export const prestigeChange = (r: SeasonRow) => r.prestige_after - r.prestige_before;

export interface Movers {
  gains: SeasonRow[];
  drops: SeasonRow[];
}

/** At most three each way; `rows` in review order, which breaks ties. */
export function prestigeMovers(rows: readonly SeasonRow[]): Movers {
  const gains = rows.filter((r) => prestigeChange(r) > 0).sort((a, b) => prestigeChange(b) - prestigeChange(a));
  const drops = rows.filter((r) => prestigeChange(r) < 0).sort((a, b) => prestigeChange(a) - prestigeChange(b));
  return { gains: gains.slice(0, 3), drops: drops.slice(0, 3) };
}

export type FinishFilter = "all" | "postseason" | "omaha" | Finish;

export interface ReviewFilters {
  search: string;
  /** A conference abbreviation, or "all". */
  conference: string;
  finish: FinishFilter;
}

export const noFilters: ReviewFilters = { search: "", conference: "all", finish: "all" };

function finishKept(finish: Finish, filter: FinishFilter): boolean {
  switch (filter) {
    case "all":
      return true;
    case "postseason":
      return finishRank(finish) >= finishRank("regional");
    case "omaha":
      return finishRank(finish) >= finishRank("cws");
    default:
      return finish === filter;
  }
}

export function filterSeasons(rows: readonly SeasonRow[], f: ReviewFilters): SeasonRow[] {
  const text = f.search.trim().toLocaleLowerCase();
  return rows.filter(
    (r) =>
      (text === "" || r.school.toLocaleLowerCase().includes(text)) &&
      (f.conference === "all" || r.conference === f.conference) &&
      finishKept(r.finish, f.finish),
  );
}

export interface Evaluated {
  goal: Goal;
  finish: Finish;
  rpi: number | null;
}

export function mandateMet({ goal, finish, rpi }: Evaluated): boolean {
  switch (goal.kind) {
    case "omaha":
      return finishRank(finish) >= finishRank("cws");
    case "super":
      return finishRank(finish) >= finishRank("super");
    case "tournament":
      return finishRank(finish) >= finishRank("regional");
    case "rpi":
      return rpi !== null && rpi <= goal.rpi;
  }
}

/** Good in the top quarter, bad in the bottom quarter, plain between. */
export function rankTone(rank: number | null, teams: number): "good" | "bad" | undefined {
  if (rank === null || !(teams > 0)) return undefined;
  if (rank <= Math.ceil(teams / 4)) return "good";
  if (rank > Math.floor((3 * teams) / 4)) return "bad";
  return undefined;
}
