// Achievements that a Season Review screen reveals: their toasts wait until that
// screen has shown what earned them, so a toast never tells the ceremony's ending.
import type { GameState, Unlock } from "../api";
import type { ViewKey } from "./types";

/** What must have been shown first: a step of the awards ceremony, or the evaluation. */
const SHOWN_BY: Readonly<Record<string, { view: ViewKey; key: string }>> = {
  poy: { view: "awards", key: "n-player_of_year" },
  all_american: { view: "awards", key: "n-all_american" },
  exceeded: { view: "evaluation", key: "evaluation" },
  survivor: { view: "evaluation", key: "evaluation" },
  fired: { view: "evaluation", key: "evaluation" },
};

/** The key an unlock waits for in this state, or null when it shows at once. */
export function waitsFor(unlock: Unlock, game: GameState, has: (view: ViewKey) => boolean): string | null {
  const by = SHOWN_BY[unlock.id];
  if (!by || game.phase !== "postseason_wrap" || !has(by.view)) return null;
  return by.key;
}

/** The unlocks on hold and what the Season Review has shown so far. */
export class HeldUnlocks {
  private held: Array<{ unlock: Unlock; key: string }> = [];
  private shown = new Set<string>();

  /** Takes new unlocks: returns those to show now and keeps the others. */
  take(unlocks: readonly Unlock[], game: GameState, has: (view: ViewKey) => boolean): Unlock[] {
    const now: Unlock[] = [];
    for (const unlock of unlocks) {
      const key = waitsFor(unlock, game, has);
      if (key === null || this.shown.has(key)) now.push(unlock);
      else this.held.push({ unlock, key });
    }
    return now;
  }

  /** A screen has shown these: returns the unlocks that waited for them. */
  reveal(keys: readonly string[]): Unlock[] {
    for (const key of keys) this.shown.add(key);
    const due = this.held.filter((h) => this.shown.has(h.key));
    this.held = this.held.filter((h) => !this.shown.has(h.key));
    return due.map((h) => h.unlock);
  }

  /** The Season Review is over: everything still held shows, and nothing counts as shown. */
  release(): Unlock[] {
    const all = this.held.map((h) => h.unlock);
    this.held = [];
    this.shown.clear();
    return all;
  }
}
