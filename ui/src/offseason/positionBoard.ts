// The `position_board` reply: where each returning player is listed, where he
// started the preseason and how good he would be at every spot of his group.
import { hitterPositions, pitcherPositions, type Id } from "../frame/api";
import { groupOf, type Group } from "./players";

export interface PositionBoardRow {
  id: Id;
  name: string;
  class: string;
  potential: string;
  listed: string;
  original: string;
  /** Overall at each position of his group: C … DH for a hitter, SP and RP for a pitcher. */
  ovr_at: number[];
  trained: boolean;
}

export function groupPositions(group: Group): readonly string[] {
  return group === "pitchers" ? pitcherPositions : hitterPositions;
}

/** His overall at a position of his group; 0 when the board has none. */
export function ovrAt(row: PositionBoardRow, position: string): number {
  const at = groupPositions(groupOf(row.listed)).indexOf(position);
  return at < 0 ? 0 : (row.ovr_at[at] ?? 0);
}

// Fewer listed players than this at a position is thin; DH is never thin.
const THIN: Readonly<Record<string, number>> = {
  C: 2,
  "1B": 1,
  "2B": 1,
  SS: 1,
  "3B": 1,
  LF: 1,
  CF: 1,
  RF: 1,
  SP: 5,
  RP: 6,
};

export function isThin(position: string, listed: number): boolean {
  return listed < (THIN[position] ?? 0);
}

/** DH must beat a fielding spot by this much before it counts as better. */
const DH_HANDICAP = 3;
/** A move is suggested only for a gain of at least this much. */
const SUGGEST_MARGIN = 3;

/** A better position for an unmoved player, or null. */
export function suggestion(row: PositionBoardRow): string | null {
  if (row.listed !== row.original) return null;
  let best = row.listed;
  for (const position of groupPositions(groupOf(row.listed))) {
    const score = ovrAt(row, position) - (position === "DH" ? DH_HANDICAP : 0);
    if (score > ovrAt(row, best)) best = position;
  }
  if (best === row.listed || ovrAt(row, best) < ovrAt(row, row.listed) + SUGGEST_MARGIN) return null;
  return best;
}

export function movedCount(rows: readonly PositionBoardRow[]): number {
  return rows.filter((r) => r.listed !== r.original).length;
}
