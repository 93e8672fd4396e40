// Where each pennant hangs on the wall: rows filled from the right edge,
// in the order the native side gives.
import type { PennantKind, PennantRow } from "./types";

export const WALL_WIDTH = 800;
export const WALL_MIN_HEIGHT = 760;
const RIGHT = 752;
const TOP = 48;
const LEFT_LIMIT = 48;
const GAP = 28;
const ROW_GAP = 30;
const BOTTOM_MARGIN = 48;

export const pennantSizes: Readonly<Record<PennantKind, { w: number; h: number }>> = {
  national: { w: 380, h: 124 },
  cws: { w: 330, h: 104 },
  tournament: { w: 310, h: 88 },
  conference: { w: 310, h: 88 },
};

export interface PlacedPennant {
  pennant: PennantRow;
  x: number;
  y: number;
  w: number;
  h: number;
  /** Degrees about (sleeve width / 2, 8). */
  tilt: number;
}

export function pennantTilt(index: number): number {
  return (((index * 37) % 7) - 3) * 0.7;
}

export function layoutPennants(pennants: readonly PennantRow[]): { placed: PlacedPennant[]; height: number } {
  const placed: PlacedPennant[] = [];
  let right = RIGHT;
  let rowTop = TOP;
  let rowHeight = 0;
  let rowCount = 0;
  pennants.forEach((pennant, index) => {
    const { w, h } = pennantSizes[pennant.kind] ?? pennantSizes.conference;
    if (right - w < LEFT_LIMIT && rowCount > 0) {
      rowTop += rowHeight + ROW_GAP;
      right = RIGHT;
      rowHeight = 0;
      rowCount = 0;
    }
    placed.push({ pennant, x: right - w, y: rowTop, w, h, tilt: pennantTilt(index) });
    right -= w + GAP;
    rowHeight = Math.max(rowHeight, h);
    rowCount += 1;
  });
  const bottom = placed.length > 0 ? rowTop + rowHeight + BOTTOM_MARGIN : 0;
  return { placed, height: Math.max(WALL_MIN_HEIGHT, bottom) };
}

export function pennantLabel(pennant: PennantRow): string {
  switch (pennant.kind) {
    case "national":
      return "National Champions";
    case "cws":
      return pennant.series_name ?? "";
    case "tournament":
      return `${pennant.conference ?? "Conference"} Tournament`;
    default:
      return `${pennant.conference ?? "Conference"} Champions`;
  }
}
