// How the client sends commands. A read already under way with the same arguments is
// shared, as long as no other command went out since it left. While a reply that the next
// screen waits for is under way, every other command waits for it, in the order asked, so
// none of them takes the save ahead of it; they leave once the page has drawn that reply,
// so sending them does not hold up its drawing either.
import { afterPaint } from "./afterPaint";
import { invoke, type Args } from "./transport";

/** Commands that only read the save: the same arguments give the same reply until a change. */
const SHARED_READS: ReadonlySet<string> = new Set([
  "box_score",
  "home_week",
  "leaders",
  "list_programs",
  "mandate",
  "records_meta",
  "roster",
  "rpi_moves",
  "schedule",
  "standings",
  "standings_odds",
  "team_ranks",
  "team_stats",
  "week_notes",
]);

// The longest other commands wait for a held reply.
const HOLD_LIMIT_MS = 4000;

const underWay = new Map<string, Promise<unknown>>();
let hold: Promise<void> | null = null;

function dispatch<T>(name: string, args: Args): Promise<T> {
  return hold ? hold.then(() => invoke<T>(name, args)) : invoke<T>(name, args);
}

/** Sends one command through the queue rules above. */
export function send<T>(name: string, args: Args): Promise<T> {
  if (!SHARED_READS.has(name)) {
    underWay.clear();
    return dispatch<T>(name, args);
  }
  const key = `${name}:${JSON.stringify(args)}`;
  const shared = underWay.get(key);
  // A second caller gets its own copy, so no screen sees another's changes to a reply.
  if (shared) return shared.then((reply) => structuredClone(reply) as T);
  const reply = dispatch<T>(name, args);
  underWay.set(key, reply);
  const done = () => {
    if (underWay.get(key) === reply) underWay.delete(key);
  };
  reply.then(done, done);
  return reply;
}

/**
 * Sends `read` now, ahead of everything asked after it: later commands leave once its
 * reply is in (or failed), or after a few seconds at most.
 */
export function sendFirst<T>(read: () => Promise<T>): Promise<T> {
  const reply = read();
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<void>((ok) => {
    timer = setTimeout(ok, HOLD_LIMIT_MS);
  });
  const mine: Promise<void> = Promise.race([reply.then(afterDrawn, () => {}), limit]).then(() => {
    clearTimeout(timer);
    if (hold === mine) hold = null;
  });
  hold = mine;
  return reply;
}

/** Resolves after the next frame has been drawn: the screen's render of a reply goes first. */
function afterDrawn(): Promise<void> {
  return new Promise((ok) => void afterPaint(ok));
}
