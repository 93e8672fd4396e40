// Postseason shape from the league rules, shared by League Setup and the
// season screens.
import type { Rules } from "../frame/api";

export type PostseasonRound = "regional" | "super" | "cws";

export function postseasonRounds(field: number): PostseasonRound[] {
  switch (field) {
    case 64:
      return ["regional", "super", "cws"];
    case 32:
      return ["regional", "cws"];
    case 16:
      return ["super", "cws"];
    default:
      return ["cws"];
  }
}

/** National seeds: a quarter of the field when it opens with regionals, else up to 8. */
export function nationalSeeds(field: number): number {
  return postseasonRounds(field)[0] === "regional" ? field / 4 : Math.min(8, field);
}

export const SEASON_WEEKS = 14;

export function seasonGames(rules: Pick<Rules, "midweek_games">): number {
  return SEASON_WEEKS * (rules.midweek_games ? 4 : 3);
}
