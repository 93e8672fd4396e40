import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { BracketTree, fieldTree } from "./BracketTree";
import { bugLabel, conferenceGroups, runStatus, type Bracket } from "./brackets";

const bracket = (id: number, stage: Bracket["stage"], number: number, name: string, extra: Partial<Bracket> = {}): Bracket => ({
  id, stage, number, name, format: "double_elim", champion_id: null, teams: [], games: [], ...extra,
});

const depth = (node: ReturnType<typeof fieldTree>): string[] =>
  node.feeders.length ? [node.stage, ...depth(node.feeders[0])] : [node.stage];

describe("the field tree", () => {
  it.each([
    [64, ["final", "cws", "super", "regional"], 16],
    [32, ["final", "cws", "regional"], 8],
    [16, ["final", "cws", "super"], 8],
    [8, ["final", "cws"], 2],
  ])("a field of %i", (field, stages, leaves) => {
    const root = fieldTree(field);
    expect(depth(root)).toEqual(stages);
    const count = (n: typeof root): number => (n.feeders.length ? n.feeders.reduce((s, f) => s + count(f), 0) : 1);
    expect(count(root)).toBe(leaves);
  });

  it("feeds CWS 1 from 1, 4, 5, 8 and each super from n and 17 − n", () => {
    const cws1 = fieldTree(64).feeders[0];
    expect(cws1.feeders.map((s) => s.number)).toEqual([1, 4, 5, 8]);
    expect(cws1.feeders[1].feeders.map((r) => r.number)).toEqual([4, 13]);
  });

  it("shows decided slots by champion, open ones by name and missing ones by placeholder", () => {
    const brackets = [
      bracket(1, "super", 1, "Alder Super Regional", { champion_id: 7, teams: [{ seed: 1, program_id: 7, school: "Alder", w: 2, l: 1 }] }),
      bracket(2, "super", 2, "Birch Super Regional"),
    ];
    const choose = vi.fn();
    render(<BracketTree field={16} brackets={brackets} programId={7} heads={[]} onChoose={choose} />);
    expect(screen.getByTitle("Alder Super Regional")).toHaveTextContent("Alder2-1");
    fireEvent.click(screen.getByText("Birch Super"));
    expect(choose).toHaveBeenCalledWith(brackets[1]);
    expect(screen.getByText("Super 8")).toBeInTheDocument();
    expect(screen.getByText("Championship Series 1")).toBeInTheDocument();
  });
});

describe("bracket texts", () => {
  it.each([
    ["single", 1, "Final"],
    ["series", 3, "G3"],
    ["double_elim", 3, "Elim"],
    ["double_elim", 7, "If Nec."],
    ["double_elim", 8, "G8"],
  ] as const)("%s slot %i reads %s", (format, slot, label) => {
    expect(bugLabel(format, slot)).toBe(label);
  });

  it("groups a conference's pods under its abbreviation, the championship first", () => {
    const groups = conferenceGroups([
      bracket(1, "conference", 32, "BIG Pod 2"),
      bracket(2, "conference", 30, "BIG Championship", { champion_id: 4, format: "single" }),
      bracket(3, "conference", 31, "BIG Pod 1"),
      bracket(4, "conference", 41, "SUN Tournament", { teams: [{ seed: 1, program_id: 9, school: "", w: 0, l: 2 }, { seed: 2, program_id: 8, school: "", w: 1, l: 0 }] }),
    ]);
    expect(groups.map((g) => [g.abbrev, g.brackets.map((b) => b.id), g.champion, g.left])).toEqual([
      ["BIG", [2, 3, 1], 4, 0],
      ["SUN", [4], null, 1],
    ]);
  });

  it("reads the run's status", () => {
    const conf = bracket(1, "conference", 31, "SUN Tournament", { champion_id: 5 });
    const regional = bracket(2, "regional", 3, "Alder Regional");
    expect(runStatus("out", [conf], [conf], null, 5)).toEqual({ kind: "missed", text: "Missed the Field" });
    expect(runStatus("out", [conf, regional], [conf, regional], null, 5)).toEqual({ kind: "out", text: "Eliminated — Alder Regional" });
    expect(runStatus("alive", [conf], [conf], null, 5)).toEqual({ kind: "won", text: "Won the SUN Tournament" });
    expect(runStatus("alive", [], [conf, regional], null, 5).kind).toBe("tbd");
    expect(runStatus("alive", [], [conf], null, 5).kind).toBe("awaiting");
  });
});
