import { useCallback, useEffect, useRef, useState } from "react";

export interface Loaded<T> {
  data: T | undefined;
  error: unknown;
  retry: () => void;
}

/**
 * Runs `loader` whenever `key` changes or `retry` is called. A result that
 * arrives after a newer load started, or after the caller went away, is
 * dropped, so a screen never shows a stale reply. With `keep`, the last answer
 * stays shown while the next one loads and after a failure.
 */
export function useLoad<T>(loader: () => Promise<T>, key: unknown, { keep = false }: { keep?: boolean } = {}): Loaded<T> {
  const [data, setData] = useState<T | undefined>(undefined);
  const [error, setError] = useState<unknown>(null);
  const [attempt, setAttempt] = useState(0);
  const latestLoader = useRef(loader);
  latestLoader.current = loader;
  const keyText = typeof key === "object" && key !== null ? JSON.stringify(key) : key;

  useEffect(() => {
    let current = true;
    if (!keep) setData(undefined);
    setError(null);
    latestLoader.current().then(
      (value) => {
        if (current) setData(value);
      },
      (failure: unknown) => {
        if (current) setError(failure ?? "failed");
      },
    );
    return () => {
      current = false;
    };
  }, [keyText, attempt, keep]);

  const retry = useCallback(() => setAttempt((n) => n + 1), []);
  return { data, error, retry };
}
