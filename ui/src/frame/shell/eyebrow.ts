import type { GameState } from "../api";
import { phaseLabel } from "./phases";
import type { StandingRow } from "./types";

export function eyebrowBase(state: GameState): string {
  const parts = [String(state.year), phaseLabel(state.phase)];
  if (state.phase === "recruiting") {
    const week = state.recruiting_week ?? 0;
    if (week >= 1 && week <= 4) parts.push(`Week ${week}`);
    else if (week === 5) parts.push(`Wave ${Number(state.signing_wave ?? 0) + 1}`);
  }
  return parts.join(" · ");
}

export function withRecord(base: string, row: StandingRow | null): string {
  if (!row || row.w + row.l === 0) return base;
  return `${base} · ${row.w}-${row.l} (${row.conf_w}-${row.conf_l})`;
}

/** The week the season screens show: 1 to 14. */
export function displayWeek(state: GameState): number {
  const week = state.week !== null ? state.week - 1 : state.phase === "preseason" ? 1 : 14;
  return Math.min(14, Math.max(1, week));
}
