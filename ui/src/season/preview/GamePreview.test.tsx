import { render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import { GamePreviewModal } from "./GamePreview";
import { seriesLine, threeDecimals, type GamePreview, type Meeting, type PreviewTeam } from "./preview";

afterEach(() => vi.restoreAllMocks());

const starter = { player_id: 5, first_name: "Sam", last_name: "Hale", hometown: "Ames", home_state: "IA", class: "JR", throws: "R", w: 0, l: 0, outs: 0, er: 0 };

function team(program_id: number, school: string): PreviewTeam {
  return {
    program_id, school, w: 10, l: 4, conf_w: 3, conf_l: 1, rpi_rank: null, last10: [7, 3], streak: -2,
    starter: { ...starter, player_id: program_id * 10 },
    units: [61.4, 50.5, 49.5, 40],
    lineup: [{ player_id: program_id * 100, name: "Lee Park", position: "CF", bats: "L", pa: 0, avg: 0, ops: 0, hr: 0 }],
  };
}

const meeting = (game_id: number, home_id: number, home_runs: number, away_runs: number): Meeting => ({
  game_id, week: 2, weekday: "Sat", stage: "regular", home_id, home_runs, away_runs,
});

describe("the meetings head line", () => {
  const away = team(1, "Alder");
  const home = team(2, "Birch");
  it.each([
    [[meeting(1, 2, 5, 3), meeting(2, 1, 6, 2)], "Series tied 1-1"],
    [[meeting(1, 2, 5, 3), meeting(2, 1, 1, 2)], "Birch leads 2-0"],
    [[meeting(1, 2, 1, 3)], "Alder leads 1-0"],
  ])("counts wins by who was at home", (list, text) => {
    expect(seriesLine(list, away, home)).toBe(text);
  });
  it("keeps the integer digit of values of one or more", () => {
    expect([threeDecimals(0.3456), threeDecimals(1.0504)]).toEqual([".346", "1.050"]);
  });
});

describe("the game preview modal", () => {
  it("shows the tale of the tape, the chances and a starter without outs", async () => {
    const preview: GamePreview = {
      id: 9, week: 3, weekday: "Fri", stage: "regional", conference: false, rival: true,
      teams: [team(1, "Alder"), team(2, "Birch")], home_win: 0.62, meetings: [],
    };
    vi.spyOn(api, "gamePreview").mockResolvedValue(preview as never);
    render(<GamePreviewModal gameId={9} version={0} onClose={() => {}} />);
    expect(await screen.findByText("Regional · Fri · Rivalry · Preview")).toBeInTheDocument();
    expect(screen.getByText("62%")).toBeInTheDocument();
    expect(screen.getByText("38%")).toBeInTheDocument();
    expect(screen.getAllByText("7-3 · L2")).toHaveLength(2);
    expect(screen.getAllByText("---").length).toBeGreaterThanOrEqual(2);
    expect(screen.getAllByText("0.0")).toHaveLength(2);
    expect(screen.getAllByText("61")).toHaveLength(2);
    expect(screen.getByText("Birch lineup")).toBeInTheDocument();
  });

  it("reads Final once the game has been played", async () => {
    vi.spyOn(api, "gamePreview").mockResolvedValue(null as never);
    render(<GamePreviewModal gameId={9} version={0} onClose={() => {}} />);
    expect(await screen.findByText("Final")).toBeInTheDocument();
  });
});
