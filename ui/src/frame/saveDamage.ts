// Whether a command has answered that the open save's file is damaged. The native side
// refuses every command on such a save with the damaged-save error; the root shows the
// damaged-save screen in place of the game once one such answer has come back.

const DAMAGED = "save file is damaged: ";

let damage: string | null = null;
const listeners = new Set<() => void>();

function tell(): void {
  for (const listener of listeners) listener();
}

/** Notes a command's failure; only the damaged-save error counts. */
export function noteFailure(error: unknown): void {
  if (damage !== null || typeof error !== "string" || !error.startsWith(DAMAGED)) return;
  damage = error;
  tell();
}

/** The damaged-save error that came back, or null. */
export function saveDamage(): string | null {
  return damage;
}

/** Forgets the damage: the save was closed or another one opened. */
export function clearSaveDamage(): void {
  if (damage === null) return;
  damage = null;
  tell();
}

export function subscribeSaveDamage(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
