// First-time phase hints, and the interface preferences kept in local storage
// by the settings dialog.
import type { ViewKey } from "./shell/types";
import { readStored, removeStored, writeStored } from "./storage";

export interface PhaseHint {
  title: string;
  body: string;
}

interface HintText extends PhaseHint {
  /** The body to show while the screen that `body` names is not there yet. */
  without?: { view: ViewKey; body: string };
}

export const phaseHints: Readonly<Record<string, HintText>> = {
  preseason: {
    title: "Preseason",
    body: "Set the lineup and spend your training picks. The staff sets the lineup if you don't.",
  },
  regular_season: {
    title: "Regular season",
    body: "Sim by the week, or Play Next Game to manage one yourself.",
    without: { view: "game", body: "Sim by the week." },
  },
};

const HINTS_OFF_KEY = "hints.off";
const seenKey = (phase: string) => `hints.seen.${phase}`;

export function hintsEnabled(): boolean {
  return readStored(HINTS_OFF_KEY) !== "1";
}

export function setHintsEnabled(on: boolean): void {
  if (on) {
    removeStored(HINTS_OFF_KEY);
    for (const phase of Object.keys(phaseHints)) removeStored(seenKey(phase));
  } else {
    writeStored(HINTS_OFF_KEY, "1");
  }
}

/**
 * The phase's hint the first time it is asked for, while hints are on. `has` tells which
 * screens exist, so the hint names no button that is not there.
 */
export function takePhaseHint(phase: string, has: (view: ViewKey) => boolean = () => true): PhaseHint | undefined {
  const hint = Object.hasOwn(phaseHints, phase) ? phaseHints[phase] : undefined;
  if (!hint || !hintsEnabled() || readStored(seenKey(phase)) === "1") return undefined;
  writeStored(seenKey(phase), "1");
  const body = hint.without && !has(hint.without.view) ? hint.without.body : hint.body;
  return { title: hint.title, body };
}

export type GameDaySpeed = "normal" | "fast" | "instant";
export const GAMEDAY_SPEED_KEY = "gameday.speed";

export function readGameDaySpeed(): GameDaySpeed {
  const stored = readStored(GAMEDAY_SPEED_KEY);
  return stored === "fast" || stored === "instant" ? stored : "normal";
}

export function writeGameDaySpeed(speed: GameDaySpeed): void {
  writeStored(GAMEDAY_SPEED_KEY, speed);
}
