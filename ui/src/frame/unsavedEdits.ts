// Edits a screen holds and has not stored yet. A screen registers them while they exist,
// with the save that stores them; closing the window asks first while any are pending.
// The desktop shell reaches the registry through `window.hallowmarkEdits`; the web build
// asks through the browser's own leave prompt.
import { useEffect, useRef } from "react";

/** Stores a screen's edits; resolves true once they are stored, false when they were not. */
export type SaveEdits = () => Promise<boolean>;

const pending = new Set<{ save: SaveEdits }>();

export function hasUnsavedEdits(): boolean {
  return pending.size > 0;
}

/** Saves every pending edit through its own screen; true when all of them were stored. */
export async function saveUnsavedEdits(): Promise<boolean> {
  const saved = await Promise.all([...pending].map((entry) => entry.save().catch(() => false)));
  return saved.every(Boolean);
}

function askBeforeLeaving(event: BeforeUnloadEvent) {
  if (!hasUnsavedEdits()) return;
  event.preventDefault();
  // Older engines show the prompt only when a return value is set.
  event.returnValue = "";
}

/** While `dirty`, the screen's edits count as unsaved and `save` stores them. */
export function useUnsavedEdits(dirty: boolean, save: SaveEdits): void {
  const latest = useRef(save);
  latest.current = save;
  useEffect(() => {
    if (!dirty) return;
    const entry = { save: () => latest.current() };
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
    hallowmarkEdits?: { pending: () => boolean; save: SaveEdits };
  }
}

if (typeof window !== "undefined") window.hallowmarkEdits = { pending: hasUnsavedEdits, save: saveUnsavedEdits };
