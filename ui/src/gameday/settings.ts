// The Game Day preferences kept in local storage: how fast plays are staged
// (shared with the settings dialog) and when auto-play stops.
import { readGameDaySpeed, writeGameDaySpeed, type GameDaySpeed } from "../frame/hints";
import { prefersReducedMotion } from "../frame/motion";
import { readStored, writeStored } from "../frame/storage";

export { readGameDaySpeed, writeGameDaySpeed, type GameDaySpeed };

export type GameDayStops = "advice" | "chances" | "late";
export const GAMEDAY_STOPS_KEY = "gameday.stops";

export function readGameDayStops(): GameDayStops {
  const stored = readStored(GAMEDAY_STOPS_KEY);
  return stored === "advice" || stored === "late" ? stored : "chances";
}

export function writeGameDayStops(stops: GameDayStops): void {
  writeStored(GAMEDAY_STOPS_KEY, stops);
}

const FACTORS: Readonly<Record<GameDaySpeed, number>> = { normal: 1, fast: 0.45, instant: 0 };

/** What every staging time is multiplied by; 0 (nothing staged) under reduced motion. */
export function speedFactor(speed: GameDaySpeed): number {
  return prefersReducedMotion() ? 0 : FACTORS[speed];
}
