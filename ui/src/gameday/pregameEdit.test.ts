import { describe, expect, it } from "vitest";
import type { Slot } from "./gameView";
import { candidates, moveSlot, orderOf, replaceSlot, setPosition, sitting, startHim } from "./pregameEdit";
import { testView } from "./testView";

const view = testView({ started: false, card: [] });
const order = orderOf(view);
const ids = (list: readonly Slot[]) => list.map((s) => `${s.player_id}:${s.position}`);

describe("editing today's order", () => {
  it("moves a slot with its position and keeps the ends", () => {
    expect(ids(moveSlot(order, 0, 1)).slice(0, 2)).toEqual(["102:SS", "101:CF"]);
    expect(moveSlot(order, 0, -1)).toEqual(order);
  });

  it("gives a position to a hitter and his old one to whoever held it", () => {
    const next = setPosition(order, 0, "C");
    expect(ids(next)).toContain("101:C");
    expect(ids(next)).toContain("108:CF");
  });

  it("puts a bench player in a slot, or trades places with one batting elsewhere", () => {
    expect(ids(replaceSlot(order, 2, 120))[2]).toBe("120:1B");
    const traded = ids(replaceSlot(order, 2, 105));
    expect([traded[2], traded[4]]).toEqual(["105:1B", "103:3B"]);
  });

  it("starts a card player who sits at his card position", () => {
    const card: Slot = { player_id: 120, position: "LF" };
    const withCard = testView({ started: false, card: [...order.filter((s) => s.position !== "LF"), card] });
    expect(sitting(withCard, order)).toEqual([card]);
    expect(ids(startHim(order, card))[5]).toBe("120:LF");
  });

  it("lists the others best at the slot's position first, the order before the bench on ties", () => {
    const v = testView({ started: false });
    v.players["120"]!.ovr = [60, 60, 60, 60, 60, 60, 60, 60, 60];
    v.players["121"]!.ovr = [50, 50, 50, 50, 50, 50, 50, 50, 50];
    const list = candidates(v, orderOf(v), 0);
    expect(list[0]).toEqual({ id: 120, bats: null, rating: 60 });
    expect(list.at(-1)).toEqual({ id: 121, bats: null, rating: 50 });
    expect(list.filter((c) => c.rating === 50).at(0)!.bats).toBe(1);
  });
});
