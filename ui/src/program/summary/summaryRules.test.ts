import { describe, expect, it } from "vitest";
import {
  membersText,
  movement,
  payoutScale,
  spotlights,
  userRow,
  type ConferenceSummaryRow,
} from "./summaryRules";

const row = (over: Partial<ConferenceSummaryRow>): ConferenceSummaryRow => ({
  conference_id: 1,
  conference: "ACC",
  name: "Atlantic Coast",
  members_before: 12,
  members: 12,
  prestige_before: 50,
  prestige: 50,
  payout_before: 1_100_000,
  payout: 1_100_000,
  rank_before: 1,
  rank: 1,
  bids: 0,
  omaha: 0,
  best_finish: "none",
  ...over,
});

describe("conference summary rules", () => {
  it.each([
    ["a conference that lost every member is out", { rank: null, members: 0 }, { kind: "out" }],
    ["a conference without a season rank is new", { rank_before: null, members_before: 0 }, { kind: "new" }],
    ["an unchanged rank has no mark", {}, { kind: "same" }],
    ["a climb from 5th to 2nd is up 3", { rank_before: 5, rank: 2 }, { kind: "up", size: 3 }],
    ["a fall from 2nd to 4th is down 2", { rank_before: 2, rank: 4 }, { kind: "down", size: 2 }],
  ])("%s", (_, over, mark) => {
    expect(movement(row(over))).toEqual(mark);
  });

  it("shows a membership change only from a season that had members", () => {
    expect(membersText(row({ members_before: 10, members: 12 }))).toBe("10 → 12");
    expect(membersText(row({}))).toBe("12");
    expect(membersText(row({ members_before: 0, members: 8 }))).toBe("8");
  });

  it("scales the payout bars to the largest payout of either year, never below 1", () => {
    expect(payoutScale([row({ payout: 900_000, payout_before: 1_300_000 }), row({ payout: 1_200_000, payout_before: null })])).toBe(1_300_000);
    expect(payoutScale([row({ payout: null, payout_before: null })])).toBe(1);
  });

  it("finds the user's row by the review's conference, none without a review", () => {
    const rows = [row({ conference_id: 1 }), row({ conference_id: 2 })];
    expect(userRow(rows, { conference_id: 2, previous_payout: null })).toBe(rows[1]);
    expect(userRow(rows, null)).toBeNull();
    expect(userRow(rows, { conference_id: 9, previous_payout: 5 })).toBeNull();
  });

  it("picks the movers among ranked rows only, the first of equals, none when nobody moved that way", () => {
    const a = row({ conference_id: 1, rank_before: 4, rank: 2, payout_before: 1_000_000, payout: 1_040_000 });
    const b = row({ conference_id: 2, rank_before: 5, rank: 3, payout_before: 1_000_000, payout: 960_000 });
    const gone = row({ conference_id: 3, rank_before: 9, rank: null, payout_before: 2_000_000, payout: null });
    const newcomer = row({ conference_id: 4, rank_before: null, payout_before: null, payout: 3_000_000 });
    expect(spotlights([a, b, gone, newcomer])).toEqual({ climb: a, raise: a, cut: b });
    expect(spotlights([row({}), gone])).toEqual({ climb: null, raise: null, cut: null });
  });
});
