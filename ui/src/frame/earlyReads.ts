// A screen starts a read that one of its parts will ask for as soon as it knows the
// arguments, instead of after that part has drawn: the part takes the reply once, under
// the same key. Keys carry the version of the state they were read in; a reply not taken
// within a few seconds is dropped.
const KEEP_MS = 10000;

const early = new Map<string, { reply: Promise<unknown>; at: number }>();

/** Starts `read` now for the part that will ask under `key`. */
export function readEarly<T>(key: string, read: () => Promise<T>): void {
  const now = Date.now();
  for (const [k, e] of early) if (now - e.at > KEEP_MS) early.delete(k);
  const reply = read();
  reply.catch(() => {});
  early.set(key, { reply, at: now });
}

/** The reply started early under `key`, taken once; otherwise `read` runs now. */
export function takeEarly<T>(key: string, read: () => Promise<T>): Promise<T> {
  const entry = early.get(key);
  early.delete(key);
  if (!entry || Date.now() - entry.at > KEEP_MS) return read();
  return entry.reply as Promise<T>;
}
