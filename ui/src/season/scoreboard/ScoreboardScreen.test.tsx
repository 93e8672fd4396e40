import { render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import type { StandingGroup } from "../../frame/shell/types";
import { GamePreviewProvider } from "../preview/GamePreview";
import { ScoreboardScreen, type NationalGame } from "./ScoreboardScreen";

afterEach(() => vi.restoreAllMocks());

const groups: StandingGroup[] = [
  { conference_id: 1, name: "Test Conference", abbrev: "TC", rows: [{ program_id: 1, school: "Ours U", w: 1, l: 0, conf_w: 0, conf_l: 0 }] },
];
const game: NationalGame = {
  id: 5, day: 3, week: 2, weekday: "Fri", home_id: 1, home: "Ours U", away_id: 2, away: "Theirs St",
  home_runs: null, away_runs: null, home_hits: null, away_hits: null, home_errors: null, away_errors: null,
  conference: false, rival: false,
};

function show(standings: StandingGroup[] | undefined, standingsError: unknown = null) {
  return render(
    <GamePreviewProvider version={0} navigationKey="scoreboard">
      <ScoreboardScreen
        programId={1} currentWeek={2} conference="TC" eyebrow="" actions={null} version={0}
        standings={standings} standingsError={standingsError}
      />
    </GamePreviewProvider>,
  );
}

describe("scoreboard", () => {
  it("asks only for the week's games and draws them with the shell's standings", async () => {
    const games = vi.spyOn(api, "nationalGames").mockResolvedValue([game]);
    const standings = vi.spyOn(api, "standings");
    show(groups);
    expect(await screen.findByText("1 game")).toBeInTheDocument();
    expect(games).toHaveBeenCalledWith(2);
    expect(standings).not.toHaveBeenCalled();
  });

  it("asks for the shown final's box once, with the week's games, for the panel beside them", async () => {
    const final = { ...game, id: 7, home_runs: 4, away_runs: 2, home_hits: 8, away_hits: 5, home_errors: 0, away_errors: 1 };
    const other = { ...final, id: 8, home_id: 3, away_id: 4, home: "Third", away: "Fourth" };
    vi.spyOn(api, "nationalGames").mockResolvedValue([other, final, game]);
    const box = vi.spyOn(api, "boxScore").mockReturnValue(new Promise(() => {}));
    show(groups);
    expect(await screen.findByText("2 games")).toBeInTheDocument();
    await waitFor(() => expect(box).toHaveBeenCalledWith(7));
    await new Promise((ok) => setTimeout(ok, 50));
    expect(box).toHaveBeenCalledTimes(1);
  });

  it("waits for the shell's standings, and shows their failure", async () => {
    vi.spyOn(api, "nationalGames").mockResolvedValue([game]);
    const { container, rerender } = show(undefined);
    await waitFor(() => expect(api.nationalGames).toHaveBeenCalled());
    expect(container.querySelector(".skeleton")).not.toBeNull();
    rerender(
      <GamePreviewProvider version={0} navigationKey="scoreboard">
        <ScoreboardScreen programId={1} currentWeek={2} conference="TC" eyebrow="" actions={null} version={0} standings={undefined} standingsError="database is locked" />
      </GamePreviewProvider>,
    );
    expect(await screen.findByText("database is locked")).toBeInTheDocument();
  });
});
