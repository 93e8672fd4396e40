import { act, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import { CarvedStrip, stripCards } from "./CarvedStrip";
import type { Carving } from "./rushmoreTypes";
import { face } from "./testFaces";

afterEach(() => vi.restoreAllMocks());

const ours = face(1, "Cade Ruiz", { program_id: 10 });
const theirs = face(2, "Al Chu", { program_id: 11, school: "Hillcrest" });
const carving = (scope: Carving["scope"], title: string, f = ours, extra: Partial<Carving> = {}): Carving => ({
  scope,
  scope_id: scope === "national" ? 0 : scope === "conference" ? 2 : 10,
  title,
  rank: 2,
  face: f,
  replaced_id: null,
  replaced: null,
  ...extra,
});

const entries = [
  carving("national", "National"),
  carving("conference", "Prairie", theirs, { replaced_id: 9, replaced: "Ed Lane" }),
  carving("conference", "Prairie"),
  carving("program", "Lakeside", ours, { rank: null }),
];

describe("carved strip", () => {
  it("gives the own review one card per player, his program carving first, the others as Also", () => {
    const cards = stripCards(entries, 10, true);
    expect(cards.map((c) => [c.entry.title, c.also])).toEqual([["Lakeside", ["National", "Prairie"]]]);
  });

  it("gives the national review every carving off the program mountains", () => {
    expect(stripCards(entries, 10, false).map((c) => `${c.entry.title} ${c.entry.face.name}`)).toEqual([
      "National Cade Ruiz",
      "Prairie Al Chu",
      "Prairie Cade Ruiz",
    ]);
  });

  it("shows the cards with their foot, and nothing when no carving is left", async () => {
    vi.spyOn(api, "rushmoreCarvings").mockResolvedValue([entries[1]]);
    const { unmount } = render(<CarvedStrip year={2032} programId={10} own={false} version={1} />);
    const card = await screen.findByRole("article", { name: "Al Chu" });
    expect(screen.getByText("Carved · Mount Rushmore")).toBeInTheDocument();
    expect(within(card).getByText("Hillcrest")).toBeInTheDocument();
    expect(card).toHaveTextContent("Replaces Ed Lane");
    unmount();

    const call = vi.spyOn(api, "rushmoreCarvings").mockResolvedValue([entries[1]]);
    const { container } = render(<CarvedStrip year={2032} programId={10} own version={1} />);
    await act(async () => {});
    expect(call).toHaveBeenCalledWith(2032);
    expect(container).toBeEmptyDOMElement();
  });
});
