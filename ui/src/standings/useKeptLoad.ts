import { useEffect, useRef, useState } from "react";

/**
 * Runs `loader` whenever `key` changes and keeps the last answer shown while
 * the next one loads. An answer that arrives after a newer load started, or
 * after the caller went away, is dropped; a failure keeps the last answer.
 */
export function useKeptLoad<T>(loader: () => Promise<T>, key: unknown): { data: T | undefined; error: unknown } {
  const [data, setData] = useState<T | undefined>(undefined);
  const [error, setError] = useState<unknown>(null);
  const latest = useRef(loader);
  latest.current = loader;
  useEffect(() => {
    let current = true;
    setError(null);
    latest.current().then(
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
  }, [key]);
  return { data, error };
}
