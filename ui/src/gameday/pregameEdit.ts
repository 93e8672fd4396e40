// Edits of today's batting order before the first pitch. Each builds a new
// full order of nine slots; the native side checks it.
import type { Id } from "../frame/api";
import { ratingAt, type GameView, type HitterPosition, type Slot } from "./gameView";

/** The user's lineup of the view as slots. */
export function orderOf(view: GameView): Slot[] {
  return view.state.teams[view.user_side].lineup.map((e) => ({ player_id: e.id, position: e.position }));
}

export function moveSlot(order: readonly Slot[], index: number, delta: -1 | 1): Slot[] {
  const to = index + delta;
  if (to < 0 || to >= order.length) return [...order];
  const next = [...order];
  [next[index], next[to]] = [next[to]!, next[index]!];
  return next;
}

/** He takes the position; whoever held it takes his old one. */
export function setPosition(order: readonly Slot[], index: number, position: HitterPosition): Slot[] {
  const mine = order[index]!.position;
  return order.map((slot, k) => {
    if (k === index) return { ...slot, position };
    if (slot.position === position) return { ...slot, position: mine };
    return slot;
  });
}

/** The player takes the slot; one batting elsewhere trades places (the positions stay with the slots). */
export function replaceSlot(order: readonly Slot[], index: number, playerId: Id): Slot[] {
  const current = order[index]!.player_id;
  return order.map((slot, k) => {
    if (k === index) return { ...slot, player_id: playerId };
    if (slot.player_id === playerId) return { ...slot, player_id: current };
    return slot;
  });
}

/** A card player who sits today takes the slot holding his card position. */
export function startHim(order: readonly Slot[], card: Slot): Slot[] {
  const index = order.findIndex((s) => s.position === card.position);
  return index < 0 ? [...order] : replaceSlot(order, index, card.player_id);
}

export interface Candidate {
  id: Id;
  /** His place in the order, or null for a bench player. */
  bats: number | null;
  rating: number;
}

/** The others who could take a slot, best at its position first; ties keep the order before the bench. */
export function candidates(view: GameView, order: readonly Slot[], index: number): Candidate[] {
  const slot = order[index]!;
  const players = (id: Id) => view.players[String(id)];
  const list: Candidate[] = [];
  order.forEach((s, k) => {
    if (k !== index) list.push({ id: s.player_id, bats: k, rating: ratingAt(players(s.player_id), slot.position) });
  });
  const batting = new Set(order.map((s) => s.player_id));
  for (const id of view.state.teams[view.user_side].bench) {
    if (!batting.has(id)) list.push({ id, bats: null, rating: ratingAt(players(id), slot.position) });
  }
  return list.sort((a, b) => b.rating - a.rating);
}

/** Card players who are not in today's order. */
export function sitting(view: GameView, order: readonly Slot[]): Slot[] {
  const batting = new Set(order.map((s) => s.player_id));
  return view.card.filter((s) => !batting.has(s.player_id));
}
