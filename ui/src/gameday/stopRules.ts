// When auto-play ("Play") stops before its next plate appearance.
import type { GameAction } from "../frame/api";
import type { GameView } from "./gameView";
import type { GameDayStops } from "./settings";

export function sameAdvice(a: GameAction | null, b: GameAction | null): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

/**
 * The first stop rule that holds on the view: null when the game is over
 * (a stop without a reason), the reason's text for the others, undefined
 * to play on. `remembered` is the staff's advice when the user last chose.
 */
export function stopReason(view: GameView, remembered: GameAction | null, stops: GameDayStops): string | null | undefined {
  const state = view.state;
  if (state.over) return null;
  if (state.advice !== null && !sameAdvice(state.advice, remembered)) return "Staff advice";
  const close = Math.abs(state.teams[0].runs - state.teams[1].runs) <= 2;
  if (stops === "late" && state.inning >= 7 && close) return "Late and close";
  if (stops !== "advice" && (state.bases[1] !== null || state.bases[2] !== null)) return "Scoring chance";
  return undefined;
}
