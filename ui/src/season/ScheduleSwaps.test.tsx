import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import { screens } from "../frame/root/screens";
import { ScreenTableProvider } from "../frame/root/screenTable";
import type { ShellScreenProps } from "../frame/shell/types";
import { ToastProvider } from "../dialogs/toasts";
import { ScheduleSwaps } from "./ScheduleSwaps";
import type { SlateSeries, SwapCandidate, SwapOptions, SwapTeam } from "./swaps";

afterEach(() => vi.restoreAllMocks());

const team = (id: number, school: string, rank: number | null, power: number | null, miles = 100): SwapTeam => ({
  program_id: id,
  school,
  conference: "SEC",
  rank,
  power,
  miles,
});

const series = (game_id: number, week: number, opponent: SwapTeam, extra: Partial<SlateSeries> = {}): SlateSeries => ({
  game_id,
  week,
  midweek: false,
  home: true,
  conference: false,
  games: 3,
  opponent,
  ...extra,
});

const slate: SlateSeries[] = [
  series(10, 1, team(2, "Alder", 4, 60.4), { midweek: true, games: 1, home: false }),
  series(11, 1, team(3, "Birch", 30, 50)),
  series(12, 2, team(4, "Cedar", null, null)),
  series(13, 5, team(5, "Dogwood", 1, 70), { conference: true }),
];

const candidate = (id: number, school: string, opponent: string, miles: number, conference = "ACC"): SwapCandidate => ({
  ...team(id, school, null, 40, miles),
  conference,
  opponent_id: id + 50,
  opponent,
});

function optionsFor(current: SwapTeam): SwapOptions {
  return {
    week: 1,
    midweek: false,
    home: true,
    current,
    options: [candidate(7, "Elm", "Fir", 300), candidate(8, "Gum", "Holly", 50, "Big"), candidate(9, "Ivy", "Juniper", 120)],
  };
}

function setup(props: Partial<ShellScreenProps> = {}) {
  return render(
    <ToastProvider>
      <ScheduleSwaps {...({ eyebrow: "2027 · Preseason", actions: <button>Start Season</button>, version: 0, ...props } as ShellScreenProps)} />
    </ToastProvider>,
  );
}

const panel = () => screen.getByRole("complementary");

describe("Schedule swaps", () => {
  it("summarises the non-conference games and locks conference series", async () => {
    vi.spyOn(api, "swapSlate").mockResolvedValue(slate);
    const options = vi.spyOn(api, "swapOptions").mockResolvedValue(optionsFor(slate[0]!.opponent));
    setup();
    const summary = await screen.findByRole("region", { name: "Non-conference schedule" });
    expect(within(summary).getByText("7 games")).toBeInTheDocument();
    // (60.4 × 1 + 50 × 3) / 4 games with a power
    expect(within(summary).getByText("52.6")).toBeInTheDocument();
    expect(within(summary).getByText("vs Top 25").nextSibling).toHaveTextContent("1");
    expect(within(summary).getByText("Home").nextSibling).toHaveTextContent("6");

    const row = (school: string) => screen.getAllByText(school).find((el) => el.closest("tbody"))!.closest("tr")!;
    expect(row("Dogwood")).toHaveClass("locked");
    expect(within(row("Alder")).getByText("Tue")).toBeInTheDocument();
    expect(within(row("Alder")).getByText("at")).toBeInTheDocument();
    expect(within(row("Alder")).getByText("4")).toHaveClass("rank-badge");
    expect(within(row("Birch")).queryByText("30")).toBeNull();
    expect(row("Alder")).toHaveClass("selected");
    await waitFor(() => expect(options).toHaveBeenCalledWith(10));

    fireEvent.click(row("Dogwood"));
    expect(row("Alder")).toHaveClass("selected");
    fireEvent.click(row("Cedar"));
    expect(row("Cedar")).toHaveClass("selected");
    await waitFor(() => expect(options).toHaveBeenLastCalledWith(12));
    expect(within(panel()).getByText("Week 2 · Fri–Sun series")).toBeInTheDocument();
  });

  it("with conference series only shows nothing to swap", async () => {
    vi.spyOn(api, "swapSlate").mockResolvedValue([slate[3]!]);
    setup();
    const summary = await screen.findByRole("region", { name: "Non-conference schedule" });
    expect(within(summary).getByText("0 games")).toBeInTheDocument();
    expect(within(summary).getByText("—")).toBeInTheDocument();
    expect(screen.getByText("No non-conference games")).toBeInTheDocument();
  });

  it("filters the options nearest first and swaps the chosen one", async () => {
    const after = [series(10, 1, team(8, "Gum", null, 40, 50), { midweek: true, games: 1, home: false }), ...slate.slice(1)];
    vi.spyOn(api, "swapSlate").mockResolvedValue(slate);
    const options = vi
      .spyOn(api, "swapOptions")
      .mockResolvedValueOnce(optionsFor(slate[0]!.opponent))
      .mockResolvedValue(optionsFor(after[0]!.opponent));
    const swap = vi.spyOn(api, "swapOpponent").mockRejectedValueOnce("they don't have a non-conference game that week").mockResolvedValue(after);
    setup();
    await screen.findByRole("region", { name: "Non-conference schedule" });
    const table = await within(panel()).findByRole("table");
    expect(within(table).getAllByRole("row").slice(1).map((r) => r.querySelector("b")!.textContent)).toEqual(["Gum", "Ivy", "Elm"]);
    expect(within(panel()).getByText("3")).toHaveClass("count");

    fireEvent.click(within(table).getByText("Gum"));
    fireEvent.change(within(panel()).getByPlaceholderText("Team or conference"), { target: { value: "acc" } });
    expect(within(panel()).queryByText("Gum")).toBeNull();
    expect(within(panel()).getByText("Alder plays Holly")).toBeInTheDocument();
    fireEvent.change(within(panel()).getByPlaceholderText("Team or conference"), { target: { value: "zzz" } });
    expect(within(panel()).getByText("No matches")).toBeInTheDocument();

    fireEvent.click(within(panel()).getByRole("button", { name: "Play Gum" }));
    expect(await within(panel()).findByText("they don't have a non-conference game that week")).toBeInTheDocument();
    fireEvent.click(within(panel()).getByRole("button", { name: "Play Gum" }));
    expect(await screen.findByText("Now at Gum")).toBeInTheDocument();
    expect(swap).toHaveBeenLastCalledWith(10, 8);
    await waitFor(() => expect(options).toHaveBeenCalledTimes(2));
    const row = screen.getAllByText("Gum").find((el) => el.closest(".swap-slate"))!.closest("tr")!;
    expect(row).toHaveClass("selected");
    expect(within(panel()).queryByRole("button", { name: /^Play/ })).toBeNull();
  });

  it("shows the ordinary schedule under Games, with the view control before the actions", async () => {
    vi.spyOn(api, "swapSlate").mockResolvedValue(slate);
    vi.spyOn(api, "swapOptions").mockResolvedValue(optionsFor(slate[0]!.opponent));
    const Games = ({ actions }: ShellScreenProps) => <div data-testid="games">{actions}</div>;
    render(
      <ScreenTableProvider value={{ ...screens, views: { schedule: Games } }}>
        <ToastProvider>
          <ScheduleSwaps {...({ eyebrow: "", actions: <button>Start Season</button>, version: 0 } as ShellScreenProps)} />
        </ToastProvider>
      </ScreenTableProvider>,
    );
    fireEvent.click(await screen.findByRole("button", { name: "Games" }));
    const games = screen.getByTestId("games");
    expect(within(games).getAllByRole("button").map((b) => b.textContent)).toEqual(["Series", "Games", "Start Season"]);
  });

  it("shows a failed slate above the table place", async () => {
    vi.spyOn(api, "swapSlate").mockRejectedValue("choose a program first");
    setup();
    expect(await screen.findByText("choose a program first")).toHaveClass("error");
  });
});
