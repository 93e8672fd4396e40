import { fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import type { BoxBattingLine, BoxScore, BoxTeam } from "./boxScore";
import { BoxScorePanel } from "./BoxScorePanel";
import { boxNotes } from "./BoxTables";

afterEach(() => vi.restoreAllMocks());

function batter(player_id: number, name: string, extra: Partial<BoxBattingLine> = {}): BoxBattingLine {
  return { player_id, name, position: "SS", ab: 4, r: 1, h: 2, rbi: 1, bb: 0, so: 1, doubles: 0, triples: 0, hr: 0, sb: 0, entered: null, ...extra };
}

function team(program_id: number, school: string, runs: number, innings: number[], batting: BoxBattingLine[] = []): BoxTeam {
  return { program_id, school, nickname: "", runs, hits: 8, errors: 1, innings, batting, pitching: [] };
}

const box = (id: number): BoxScore => ({
  id,
  year: 2027,
  week: 2,
  weekday: "Sat",
  stage: id === 2 ? "super" : "regular",
  teams: [
    team(1, "Alder", 2, [0, 0, 1, 0, 0, 0, 1, 0, 0], [
      batter(11, "A. Ames", { doubles: 2, hr: 1 }),
      batter(12, "B. Boyd", { entered: "pinch_hitter", position: "1B", doubles: 1 }),
      batter(13, "C. Cole", { entered: "pinch_runner", position: "DH" }),
    ]),
    team(7, "Birch", 4, [1, 0, 0, 2, 0, 1, 0, 0], [batter(21, "D. Dunn")]),
  ],
});

describe("the box score panel", () => {
  it("heads the game, marks the home half not played, and opens on the program's side", async () => {
    vi.spyOn(api, "boxScore").mockImplementation((id) => Promise.resolve(box(id) as never));
    const { rerender } = render(<BoxScorePanel gameId={1} programId={7} />);
    expect(await screen.findByText("Week 2 · Sat · Final")).toBeInTheDocument();
    expect(screen.getByLabelText("Alder 2, Birch 4")).toBeInTheDocument();
    const home = screen.getAllByRole("row").find((r) => r.classList.contains("school-row") && r.textContent?.startsWith("Birch"))!;
    expect(within(home).getAllByRole("cell")[9]).toHaveTextContent("x");
    expect(screen.getByText("D. Dunn")).toBeInTheDocument();

    fireEvent.click(within(screen.getByRole("group", { name: "Team" })).getByRole("button", { name: "Alder" }));
    expect(screen.getByText("PH-1B")).toBeInTheDocument();
    expect(screen.getByText("PR")).toBeInTheDocument();
    expect(screen.getByText("PH-1B").closest(".box-sub")).not.toBeNull();

    // The chosen side stays when the panel moves to another game.
    rerender(<BoxScorePanel gameId={2} programId={7} />);
    expect(await screen.findByText("Super Regional · Sat · Final")).toBeInTheDocument();
    expect(screen.getByText("PH-1B")).toBeInTheDocument();
    expect(screen.queryByText("D. Dunn")).toBeNull();
  });

  it("shows only the error when the box score fails", async () => {
    vi.spyOn(api, "boxScore").mockRejectedValue("save file is damaged: no played game 9");
    render(<BoxScorePanel gameId={9} programId={7} />);
    expect(await screen.findByText("save file is damaged: no played game 9")).toBeInTheDocument();
    expect(screen.queryByRole("table")).toBeNull();
  });

  it("notes the extra-base hits and steals, the count after a name for more than one", () => {
    expect(boxNotes(box(1).teams[0].batting)).toEqual([
      ["2B", "A. Ames 2, B. Boyd"],
      ["HR", "A. Ames"],
    ]);
  });
});
