import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import {
  moveSlotTo,
  predictedSits,
  putHitter,
  putReliever,
  putStarter,
  givePosition,
  restMarks,
  setBackup,
  type Card,
  type LineupHitter,
} from "./lineupCard";

interface RestCase {
  name: string;
  hitters: { id: number; condition: number }[];
  order: Card["order"];
  depth: Card["depth"];
  sits: Record<string, number>;
}

const cases = JSON.parse(
  readFileSync(resolve(__dirname, "../../../tests/fixtures/rest_lines.json"), "utf8"),
) as RestCase[];

const hitter = (id: number, condition = 100): LineupHitter => ({
  player_id: id,
  name: `P ${id}`,
  listed: "DH",
  bats: "R",
  ovr_at: [50, 50, 50, 50, 50, 50, 50, 50, 50],
  batting: [50, 50, 50, 50],
  fielding: [50, 50, 50, 50],
  stats: null,
  fielding_stats: [],
  condition,
});

const positions = ["C", "SS", "CF", "2B", "3B", "RF", "LF", "1B", "DH"] as const;
const card = (): Card => ({
  order: positions.map((position, k) => ({ player_id: k + 1, position })),
  rotation: [21, 22, 23, 24],
  closer: 25,
  setup: 26,
  depth: [{ position: "C", backup: 10, rest_below: 60 }],
});

describe("predicted sits agree with the native rest-line rule", () => {
  it.each(cases.map((c) => [c.name, c] as const))("%s", (_name, c) => {
    const sits = predictedSits(
      { ...card(), order: c.order, depth: c.depth },
      c.hitters.map((h) => hitter(h.id, h.condition)),
    );
    expect(Object.fromEntries(sits)).toEqual(c.sits);
  });
});

describe("card edits", () => {
  it("dragging the fourth hitter to the top shifts the first three down", () => {
    const next = moveSlotTo(card(), 3, 0)!;
    expect(next.order.map((s) => s.player_id).slice(0, 5)).toEqual([4, 1, 2, 3, 5]);
    expect(moveSlotTo(card(), 0, -1)).toBeNull();
    expect(moveSlotTo(card(), 8, 8)).toBeNull();
  });

  it("a position taken from another slot swaps the two", () => {
    const next = givePosition(card(), 1, "2B");
    expect(next.order[1]!.position).toBe("2B");
    expect(next.order[3]!.position).toBe("SS");
  });

  it("a bench hitter who backed up takes the slot and the replaced starter inherits his duty", () => {
    const next = putHitter(card(), 1, 10);
    expect(next.order[1]).toEqual({ player_id: 10, position: "SS" });
    expect(next.depth[0]!.backup).toBe(2);
    const swap = putHitter(card(), 1, 5);
    expect(swap.order[1]!.player_id).toBe(5);
    expect(swap.order[4]!.player_id).toBe(2);
    expect(swap.depth).toEqual(card().depth);
  });

  it("pitcher roles trade places", () => {
    const closerStarts = putStarter(card(), 0, 25);
    expect(closerStarts.rotation[0]).toBe(25);
    expect(closerStarts.closer).toBe(21);
    const turns = putStarter(card(), 0, 23);
    expect(turns.rotation).toEqual([23, 22, 21, 24]);
    const swap = putReliever(card(), "closer", 26);
    expect([swap.closer, swap.setup]).toEqual([26, 25]);
    expect(putReliever(card(), "setup", null).setup).toBeNull();
  });

  it("a new backup the staff picked brings the staff's rest line; others keep the line", () => {
    const staff = [{ position: "SS" as const, backup: 11, rest_below: 45 }];
    expect(setBackup(card(), "SS", 11, staff).depth[1]).toEqual({ position: "SS", backup: 11, rest_below: 45 });
    expect(setBackup(card(), "SS", 12, staff).depth[1]).toEqual({ position: "SS", backup: 12, rest_below: 0 });
    expect(setBackup(card(), "C", null, staff).depth[0]).toEqual({ position: "C", backup: null, rest_below: 60 });
  });

  it("the Now and Staff marks join when close", () => {
    const staff = [{ position: "C" as const, backup: 10, rest_below: 55 }];
    expect(restMarks(card(), "C", 50, staff)).toEqual([{ at: 53, label: "Now · Staff" }]);
    expect(restMarks(card(), "C", 80, staff)).toEqual([
      { at: 80, label: "Now" },
      { at: 55, label: "Staff" },
    ]);
    expect(restMarks(card(), "C", 100, null)).toEqual([]);
  });
});
