// The user's preseason slate and the programs that could take an opponent's
// place, as `swap_slate` and `swap_options` answer them.
import type { Id } from "../frame/api";

export interface SwapTeam {
  program_id: Id;
  school: string;
  conference: string;
  rank: number | null;
  power: number | null;
  miles: number;
}

export interface SlateSeries {
  game_id: Id;
  week: number;
  midweek: boolean;
  home: boolean;
  conference: boolean;
  games: number;
  opponent: SwapTeam;
}

export interface SwapCandidate extends SwapTeam {
  opponent_id: Id;
  opponent: string;
}

export interface SwapOptions {
  week: number;
  midweek: boolean;
  home: boolean;
  current: SwapTeam;
  options: SwapCandidate[];
}

export const seriesDays = (s: { midweek: boolean }) => (s.midweek ? "Tue" : "Fri–Sun");
export const sideMarker = (home: boolean) => (home ? "vs" : "at");

/** The rank badge's number: only a top-25 rank is shown. */
export function shownRank(rank: number | null): number | null {
  return rank !== null && rank <= 25 ? rank : null;
}

export interface SlateSummary {
  games: number;
  /** Mean opponent power weighted by games, or null when no opponent has one. */
  power: number | null;
  top25: number;
  home: number;
}

export function slateSummary(slate: readonly SlateSeries[]): SlateSummary {
  const open = slate.filter((s) => !s.conference);
  const sum = (list: readonly SlateSeries[]) => list.reduce((n, s) => n + s.games, 0);
  const rated = open.filter((s) => s.opponent.power !== null);
  const ratedGames = sum(rated);
  return {
    games: sum(open),
    power: ratedGames > 0 ? rated.reduce((n, s) => n + s.opponent.power! * s.games, 0) / ratedGames : null,
    top25: sum(open.filter((s) => s.opponent.rank !== null && s.opponent.rank <= 25)),
    home: sum(open.filter((s) => s.home)),
  };
}

export function matchesOption(option: SwapCandidate, filter: string): boolean {
  const query = filter.trim().toLowerCase();
  return query === "" || option.school.toLowerCase().includes(query) || option.conference.toLowerCase().includes(query);
}
