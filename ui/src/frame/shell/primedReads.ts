// Reads the shell starts as soon as an action answers, for the screen the action opens:
// the screen takes the reply under way instead of asking again after it has drawn. Other
// commands wait for the primed reply, so the reloads of the new state do not hold it up.
import { sendFirst } from "../sending";

export const primedKeys = {
  weekReport: (from: number, to: number) => `week-report:${from}-${to}`,
  gameDay: (gameId: number) => `game-day:${gameId}`,
};

const primed = new Map<string, Promise<unknown>>();

/** Starts `read` now for the screen that will ask under `key`; drops what was primed before. */
export function primeRead<T>(key: string, read: () => Promise<T>): void {
  primed.clear();
  const reply = sendFirst(read);
  reply.catch(() => {});
  primed.set(key, reply);
}

/** The primed reply for `key`, taken once; otherwise `read` runs now. */
export function takePrimed<T>(key: string, read: () => Promise<T>): Promise<T> {
  const reply = primed.get(key) as Promise<T> | undefined;
  primed.delete(key);
  return reply ?? read();
}

/** Drops every primed read, for a state none of them belongs to. */
export function dropPrimed(): void {
  primed.clear();
}
