// What the Conference Summary derives from its two replies: ranks, movers, the payout scale.
import type { Id } from "../../frame/api";

export type Finish = "none" | "conference" | "regional" | "super" | "cws" | "finals" | "champion";

/** One conference as it played the year's season ("before") and as it stands now. */
export interface ConferenceSummaryRow {
  conference_id: Id;
  conference: string;
  name: string;
  members_before: number;
  members: number;
  prestige_before: number | null;
  prestige: number | null;
  payout_before: number | null;
  payout: number | null;
  rank_before: number | null;
  rank: number | null;
  bids: number;
  omaha: number;
  best_finish: Finish;
}

/** The two keys of `conference_revenue_review` the screen reads; the reply is null without a season. */
export interface RevenueReview {
  conference_id: Id;
  previous_payout: number | null;
}

const change = (now: number | null, before: number | null) => (now !== null && before !== null ? now - before : 0);

export const rankGain = (r: ConferenceSummaryRow) => change(r.rank_before, r.rank);
export const payoutChange = (r: ConferenceSummaryRow) => change(r.payout, r.payout_before);
export const prestigeChange = (r: ConferenceSummaryRow) => change(r.prestige, r.prestige_before);

export const rankedRows = (rows: readonly ConferenceSummaryRow[]) => rows.filter((r) => r.rank !== null);

export function userRow(rows: readonly ConferenceSummaryRow[], review: RevenueReview | null): ConferenceSummaryRow | null {
  if (!review) return null;
  return rows.find((r) => r.conference_id === review.conference_id) ?? null;
}

export function payoutScale(rows: readonly ConferenceSummaryRow[]): number {
  return rows.reduce((top, r) => Math.max(top, r.payout ?? 0, r.payout_before ?? 0), 1);
}

export type Movement = { kind: "out" } | { kind: "new" } | { kind: "same" } | { kind: "up" | "down"; size: number };

export function movement(r: ConferenceSummaryRow): Movement {
  if (r.rank === null) return { kind: "out" };
  if (r.rank_before === null) return { kind: "new" };
  const gain = rankGain(r);
  if (gain === 0) return { kind: "same" };
  return { kind: gain > 0 ? "up" : "down", size: Math.abs(gain) };
}

/** "10 → 12" when the membership changed from a season that had members, else the count now. */
export function membersText(r: ConferenceSummaryRow): string {
  return r.members_before > 0 && r.members_before !== r.members ? `${r.members_before} → ${r.members}` : String(r.members);
}

/** The ranked row with the largest value above 0 (or, with `lowest`, the most negative below 0); the first of equals. */
function pick(
  rows: readonly ConferenceSummaryRow[],
  value: (r: ConferenceSummaryRow) => number,
  lowest = false,
): ConferenceSummaryRow | null {
  let best: ConferenceSummaryRow | null = null;
  for (const r of rankedRows(rows)) {
    const v = lowest ? -value(r) : value(r);
    if (v > 0 && (best === null || v > (lowest ? -value(best) : value(best)))) best = r;
  }
  return best;
}

export function spotlights(rows: readonly ConferenceSummaryRow[]) {
  return {
    climb: pick(rows, rankGain),
    raise: pick(rows, payoutChange),
    cut: pick(rows, payoutChange, true),
  };
}
