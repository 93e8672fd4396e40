// A screen starts the read its opening view will ask for together with its own first
// read, instead of after it: the view takes that reply once, under the same key.
let early: { key: string; reply: Promise<unknown> } | null = null;

/** Starts `read` now for the view that will ask under `key`; drops what was started before. */
export function readEarly<T>(key: string, read: () => Promise<T>): void {
  const reply = read();
  reply.catch(() => {});
  early = { key, reply };
}

/** The reply started early under `key`, taken once; otherwise `read` runs now. */
export function takeEarly<T>(key: string, read: () => Promise<T>): Promise<T> {
  if (early?.key !== key) return read();
  const reply = early.reply as Promise<T>;
  early = null;
  return reply;
}
