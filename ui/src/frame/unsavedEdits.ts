// Edits a screen holds and has not stored yet. A screen registers them while they exist,
// with the save that stores them when one save path does; closing the window asks first
// while any are pending, and offers to save only when every pending edit has its save.
// The desktop shell reaches the registry through `window.hallowmarkEdits`; the web build
// asks through the browser's own leave prompt.
import { useEffect, useRef } from "react";

/** Stores a screen's edits; resolves true once they are stored, false when they were not. */
export type SaveEdits = () => Promise<boolean>;

const pending = new Set<{ save: () => SaveEdits | undefined }>();

export function hasUnsavedEdits(): boolean {
  return pending.size > 0;
}

/** Whether one save stores every pending edit: each of them has its save. */
export function canSaveUnsavedEdits(): boolean {
  return [...pending].every((entry) => entry.save() !== undefined);
}

/** Saves every pending edit through its own screen; true when all of them were stored. */
export async function saveUnsavedEdits(): Promise<boolean> {
  const saves = [...pending].map((entry) => entry.save());
  if (saves.some((save) => save === undefined)) return false;
  const saved = await Promise.all(saves.map((save) => save!().catch(() => false)));
  return saved.every(Boolean);
}

function askBeforeLeaving(event: BeforeUnloadEvent) {
  if (!hasUnsavedEdits()) return;
  event.preventDefault();
  // Older engines show the prompt only when a return value is set.
  event.returnValue = "";
}

/**
 * While `dirty`, the screen's edits count as unsaved. `save` stores them; a screen whose
 * edits have no single save path leaves it out, and closing then offers no Save.
 */
export function useUnsavedEdits(dirty: boolean, save?: SaveEdits): void {
  const latest = useRef(save);
  latest.current = save;
  useEffect(() => {
    if (!dirty) return;
    const entry = { save: () => latest.current };
    pending.add(entry);
    if (pending.size === 1) window.addEventListener("beforeunload", askBeforeLeaving);
    return () => {
      pending.delete(entry);
      if (pending.size === 0) window.removeEventListener("beforeunload", askBeforeLeaving);
    };
  }, [dirty]);
}

declare global {
  interface Window {
    hallowmarkEdits?: { pending: () => boolean; canSave: () => boolean; save: SaveEdits };
  }
}

if (typeof window !== "undefined") {
  window.hallowmarkEdits = { pending: hasUnsavedEdits, canSave: canSaveUnsavedEdits, save: saveUnsavedEdits };
}
