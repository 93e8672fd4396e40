import { describe, expect, it } from "vitest";
import { cardName, standingOf, type PitchSnapshot } from "./pitch";

const ME = 99;
const line = (id: number, total: number) => ({ program_id: id, school: `School ${id}`, total });

describe("pitch reckoning", () => {
  it.each([
    [3, 3, "Phone Call"],
    [3, 4, "Film Session"],
    [4, 6, "Campus Visit"],
    [7, 8, "Home Visit"],
    [8, 8, "Official Visit"],
  ])("a card costing %i–%i is a %s", (min, max, name) => expect(cardName({ min, max })).toBe(name));

  it("lifts the user past two programs from 5th and draws the ladder around him", () => {
    const snapshot: PitchSnapshot = {
      interest: 50,
      rank: 5,
      lines: [line(1, 80), line(2, 70), line(3, 56), line(4, 52), line(5, 40), line(ME, 50)],
    };
    const s = standingOf(snapshot, ME, 10);
    expect(s.rank).toBe(3);
    expect(s.passed).toBe(2);
    expect(s.next).toEqual({ school: "School 2", need: 11 });
    expect(s.ladder.map((r) => [r.n, r.school, r.passed])).toEqual([
      [2, "School 2", false],
      [3, "You", false],
      [4, "School 3", true],
      [5, "School 4", true],
      [6, "School 5", false],
    ]);
  });

  it("lists a program with an equal total above the user", () => {
    const s = standingOf({ interest: 40, rank: 2, lines: [line(1, 60), line(ME, 40)] }, ME, 20);
    expect(s.rank).toBe(2);
    expect(s.ladder.map((r) => r.school)).toEqual(["School 1", "You"]);
    expect(s.next).toEqual({ school: "School 1", need: 1 });
  });

  it("leads by the margin over the best program behind", () => {
    const s = standingOf({ interest: 55, rank: 2, lines: [line(1, 60), line(2, 30), line(ME, 55)] }, ME, 10);
    expect(s.lead).toEqual({ school: "School 1", by: 5 });
    expect(s.next).toBeNull();
  });

  it("hides the standing outside the top ten while the total stays below the tenth line", () => {
    const lines = Array.from({ length: 10 }, (_, i) => line(i + 1, 90 - i * 2));
    const hidden = standingOf({ interest: 40, rank: 14, lines }, ME, 10);
    expect(hidden.visible).toBe(false);
    expect(standingOf({ interest: 40, rank: 14, lines }, ME, 33).visible).toBe(true);
  });
});
