import { useCallback, useEffect, useRef, useState } from "react";

export interface Kept<T> {
  data: T | undefined;
  error: unknown;
  /** Loads again now; resolves when the reply has been taken or dropped. */
  reload: () => Promise<void>;
  /** Takes a reply that a command returned in place of a load; a load under way is dropped. */
  set: (data: T) => void;
}

/**
 * Loads while `enabled`, again whenever `key` changes. Unlike `useLoad`, the
 * last data stays shown during a reload (a failed reload keeps it too); a reply
 * overtaken by a newer load, or arriving after the caller went away, is dropped.
 */
export function useKeptLoad<T>(loader: () => Promise<T>, key: string, enabled = true): Kept<T> {
  const [slot, setSlot] = useState<{ data: T | undefined; error: unknown }>({ data: undefined, error: null });
  const latest = useRef(loader);
  latest.current = loader;
  const ticket = useRef(0);

  const reload = useCallback(() => {
    const mine = ++ticket.current;
    return latest.current().then(
      (data) => {
        if (mine === ticket.current) setSlot({ data, error: null });
      },
      (error: unknown) => {
        if (mine === ticket.current) setSlot((old) => ({ data: old.data, error: error ?? "failed" }));
      },
    );
  }, []);

  const set = useCallback((data: T) => {
    ticket.current++;
    setSlot({ data, error: null });
  }, []);

  useEffect(() => {
    if (!enabled) {
      ticket.current++;
      setSlot({ data: undefined, error: null });
      return;
    }
    reload();
    return () => {
      ticket.current++;
    };
  }, [key, enabled, reload]);

  return { ...slot, reload, set };
}
