import { useEffect, useRef } from "react";

/**
 * Focuses the element once a dialog has opened. The dialog focuses itself in
 * its own effect, which runs after its children's, so this waits a turn.
 */
export function useInitialFocus<T extends HTMLElement>() {
  const ref = useRef<T>(null);
  useEffect(() => {
    const timer = window.setTimeout(() => ref.current?.focus());
    return () => window.clearTimeout(timer);
  }, []);
  return ref;
}
