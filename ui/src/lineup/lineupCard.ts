// The lineup view as the native side writes it, and the edits of the
// working card. Every edit builds a new card; nothing is sent until save.
import type { Id } from "../frame/api";
import type { HitterPosition, Readiness, SeasonBatting, SeasonPitching } from "../gameday/gameView";
import { replaceSlot, setPosition } from "../gameday/pregameEdit";

export type { HitterPosition } from "../gameday/gameView";

export interface CardSlot {
  player_id: Id;
  position: HitterPosition;
}

export interface DepthEntry {
  position: HitterPosition;
  backup: Id | null;
  rest_below: number;
}

export interface Card {
  order: CardSlot[];
  rotation: Id[];
  closer: Id | null;
  setup: Id | null;
  depth: DepthEntry[];
}

export interface FieldingLine {
  position: string;
  g: number;
  outs: number;
  po: number;
  a: number;
  e: number;
  oaa: number;
  fld: number;
  rng: number;
  arm: number;
}

export interface LineupHitter {
  player_id: Id;
  name: string;
  listed: string;
  bats: string;
  ovr_at: number[];
  batting: number[];
  fielding: number[];
  stats: SeasonBatting | null;
  fielding_stats: FieldingLine[];
  condition: number;
}

export interface LineupPitcher {
  player_id: Id;
  name: string;
  listed: string;
  sp: number;
  rp: number;
  stamina: number;
  pitching: number[];
  stats: SeasonPitching | null;
  readiness: Readiness;
  start_limit: number;
  relief_limit: number;
}

export interface Sit {
  player_id: Id;
  replaced_by: Id;
  position: HitterPosition;
}

export interface LineupView {
  custom: boolean;
  card: Card;
  auto: Card;
  hitters: LineupHitter[];
  pitchers: LineupPitcher[];
  readiness_day: number;
  next_game_day: number | null;
  sits: Sit[];
  weekly_starts: number[][];
}

export const POSITIONS: readonly HitterPosition[] = ["C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH"];
export const FILL_ORDER: readonly HitterPosition[] = ["C", "SS", "CF", "2B", "3B", "RF", "LF", "1B", "DH"];

export const posIndex = (p: string): number => POSITIONS.indexOf(p as HitterPosition);

/** His OVR at a lineup position. */
export function ovrAt(h: LineupHitter | undefined, p: string): number {
  return h?.ovr_at[posIndex(p)] ?? 0;
}

export function lastName(name: string): string {
  const space = name.indexOf(" ");
  return space < 0 ? name : name.slice(space + 1);
}

/** Both sides are written with the same keys in the same order. */
export function cardKey(card: Card): string {
  return JSON.stringify({
    order: card.order.map((s) => ({ player_id: s.player_id, position: s.position })),
    rotation: card.rotation,
    closer: card.closer,
    setup: card.setup,
    depth: card.depth.map((d) => ({ position: d.position, backup: d.backup, rest_below: d.rest_below })),
  });
}

export function depthAt(card: Card, p: string): DepthEntry | undefined {
  return card.depth.find((d) => d.position === p);
}

/** The chosen hitter takes the slot: a starter trades places, a bench hitter also takes over the replaced one's backup duties. */
export function putHitter(card: Card, slot: number, id: Id): Card {
  const current = card.order[slot]!.player_id;
  if (current === id) return card;
  const inOrder = card.order.some((s) => s.player_id === id);
  const order = replaceSlot(card.order, slot, id) as CardSlot[];
  if (inOrder) return { ...card, order };
  const depth = card.depth.map((d) => (d.backup === id ? { ...d, backup: current } : d));
  return { ...card, order, depth };
}

export function givePosition(card: Card, slot: number, p: HitterPosition): Card {
  return { ...card, order: setPosition(card.order, slot, p) as CardSlot[] };
}

/** Moves slot i to place j; null when there is nothing to move. */
export function moveSlotTo(card: Card, i: number, j: number): Card | null {
  if (j < 0 || j > 8 || i === j) return null;
  const order = [...card.order];
  const [slot] = order.splice(i, 1);
  order.splice(j, 0, slot!);
  return { ...card, order };
}

function setDepthFields(card: Card, p: HitterPosition, fields: Partial<Omit<DepthEntry, "position">>): Card {
  if (depthAt(card, p)) {
    return { ...card, depth: card.depth.map((d) => (d.position === p ? { ...d, ...fields } : d)) };
  }
  return { ...card, depth: [...card.depth, { position: p, backup: null, rest_below: 0, ...fields }] };
}

/** A new backup the staff also picked brings the staff's rest line along. */
export function setBackup(card: Card, p: HitterPosition, id: Id | null, staff: DepthEntry[] | null): Card {
  const before = depthAt(card, p)?.backup ?? null;
  const suggested = staff?.find((d) => d.position === p);
  if (id !== null && before === null && suggested && suggested.backup === id) {
    return setDepthFields(card, p, { backup: id, rest_below: suggested.rest_below });
  }
  return setDepthFields(card, p, { backup: id });
}

export function setRestLine(card: Card, p: HitterPosition, value: number): Card {
  return setDepthFields(card, p, { rest_below: value });
}

/** He takes the turn; whatever role he held goes to the turn's pitcher. */
export function putStarter(card: Card, turn: number, id: Id): Card {
  const old = card.rotation[turn] ?? null;
  if (old === id) return card;
  const rotation = [...card.rotation];
  let { closer, setup } = card;
  const held = rotation.indexOf(id);
  if (held >= 0) rotation[held] = old as Id;
  if (closer === id) closer = old;
  if (setup === id) setup = old;
  rotation[turn] = id;
  return { ...card, rotation, closer, setup };
}

/** Setup and closer trade pitchers when one is chosen for the other. */
export function putReliever(card: Card, role: "closer" | "setup", id: Id | null): Card {
  const other = role === "closer" ? "setup" : "closer";
  if (id !== null && card[other] === id) return { ...card, [role]: id, [other]: card[role] };
  return { ...card, [role]: id };
}

/** The starters the rest lines take out next game: position → backup who starts there. */
export function predictedSits(card: Card, hitters: readonly LineupHitter[]): Map<HitterPosition, Id> {
  const byId = new Map(hitters.map((h) => [h.player_id, h]));
  const used = new Set(card.order.map((s) => s.player_id));
  const sits = new Map<HitterPosition, Id>();
  for (const p of FILL_ORDER) {
    const slot = card.order.find((s) => s.position === p);
    const entry = depthAt(card, p);
    if (!slot || !entry || entry.backup === null || used.has(entry.backup)) continue;
    const starter = byId.get(slot.player_id);
    const backup = byId.get(entry.backup);
    if (!starter || !backup) continue;
    if (starter.condition < entry.rest_below && backup.condition > starter.condition) {
      used.add(entry.backup);
      sits.set(p, entry.backup);
    }
  }
  return sits;
}

export function startsPerWeek(view: LineupView, card: Card, p: string): number {
  const entry = depthAt(card, p);
  if (!entry || entry.backup === null) return 4;
  return view.weekly_starts[posIndex(p)]?.[entry.rest_below] ?? 4;
}

export function formatStarts(v: number): string {
  const tenth = Math.round(v * 10) / 10;
  return Number.isInteger(tenth) ? String(tenth) : tenth.toFixed(1);
}

export const restLabel = (v: number): string => (v === 0 ? "Never" : `${v}%`);

export interface RestMark {
  at: number;
  label: string;
}

/** "Now" at the starter's condition and "Staff" at the staff's rest line, one mark when close. */
export function restMarks(card: Card, p: HitterPosition, condition: number, staff: DepthEntry[] | null): RestMark[] {
  const entry = depthAt(card, p);
  if (!entry || entry.backup === null) return [];
  const marks: RestMark[] = [];
  const now = condition < 100 ? condition : null;
  const suggested = staff?.find((d) => d.position === p);
  const staffAt = suggested && suggested.backup === entry.backup ? suggested.rest_below : null;
  if (now !== null && staffAt !== null && Math.abs(now - staffAt) < 12) {
    return [{ at: Math.round((now + staffAt) / 2), label: "Now · Staff" }];
  }
  if (now !== null) marks.push({ at: now, label: "Now" });
  if (staffAt !== null) marks.push({ at: staffAt, label: "Staff" });
  return marks;
}
