// The summary tiles of a conference's honour roll.
import type { ConferenceYear } from "../historyReplies";

export interface ConferenceSummary {
  seasons: number;
  bids: number;
  titles: number;
  cwsSeasons: number;
}

const CWS_OR_BETTER = new Set(["cws", "finals", "champion"]);

export function conferenceSummary(years: readonly ConferenceYear[]): ConferenceSummary {
  return {
    seasons: years.length,
    bids: years.reduce((sum, y) => sum + y.bids, 0),
    titles: years.filter((y) => y.deepest?.finish === "champion").length,
    cwsSeasons: years.filter((y) => y.deepest !== null && CWS_OR_BETTER.has(y.deepest.finish)).length,
  };
}
