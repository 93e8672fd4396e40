import { useEffect, useRef, useState } from "react";

export interface Reply<T> {
  data: T | undefined;
  error: unknown;
}

/**
 * Runs `loader` whenever `key` changes. The last answer stays shown until the
 * next one arrives (unless `clear`), and an answer overtaken by a newer call is
 * dropped.
 */
export function useReply<T>(loader: (() => Promise<T>) | null, key: unknown, clear = false): Reply<T> {
  const [state, setState] = useState<Reply<T>>({ data: undefined, error: null });
  const latest = useRef(loader);
  latest.current = loader;
  const keyText = JSON.stringify(key);
  useEffect(() => {
    const load = latest.current;
    if (!load) {
      setState({ data: undefined, error: null });
      return;
    }
    let live = true;
    if (clear) setState({ data: undefined, error: null });
    load().then(
      (data) => live && setState({ data, error: null }),
      (error: unknown) => live && setState((s) => ({ data: s.data, error: error ?? "failed" })),
    );
    return () => {
      live = false;
    };
  }, [keyText, clear, loader === null]);
  return state;
}
