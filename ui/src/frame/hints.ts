// First-time phase hints, and the interface preferences kept in local storage
// by the settings dialog.
import { readStored, removeStored, writeStored } from "./storage";

export interface PhaseHint {
  title: string;
  body: string;
}

export const phaseHints: Readonly<Record<string, PhaseHint>> = {
  preseason: {
    title: "Preseason",
    body: "Set the lineup and spend your training picks. The staff sets the lineup if you don't.",
  },
  regular_season: {
    title: "Regular season",
    body: "Sim by the week, or Play Next Game to manage one yourself.",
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

/** The phase's hint the first time it is asked for, while hints are on. */
export function takePhaseHint(phase: string): PhaseHint | undefined {
  const hint = Object.hasOwn(phaseHints, phase) ? phaseHints[phase] : undefined;
  if (!hint || !hintsEnabled() || readStored(seenKey(phase)) === "1") return undefined;
  writeStored(seenKey(phase), "1");
  return hint;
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
