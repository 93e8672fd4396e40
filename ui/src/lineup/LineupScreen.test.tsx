import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import { hasUnsavedEdits, saveUnsavedEdits } from "../frame/unsavedEdits";
import { ToastProvider } from "../dialogs/toasts";
import { sitsLabel } from "./DepthChartPanel";
import { LineupScreen } from "./LineupScreen";
import { POSITIONS, type Card, type DepthEntry, type LineupHitter, type LineupPitcher, type LineupView } from "./lineupCard";

afterEach(() => vi.restoreAllMocks());

const hitter = (id: number, listed: string, condition = 100): LineupHitter => ({
  player_id: id,
  name: `Hitter Number${id}`,
  listed,
  bats: "R",
  ovr_at: POSITIONS.map(() => 40 + id),
  batting: [50, 50, 50, 50],
  fielding: [50, 50, 50, 50],
  stats: null,
  fielding_stats: [],
  condition,
});

const pitcher = (id: number): LineupPitcher => ({
  player_id: id,
  name: `Pitcher Number${id}`,
  listed: id < 25 ? "SP" : "RP",
  sp: 40 + id,
  rp: 30 + id,
  stamina: 50,
  pitching: [50, 50, 50, 50, 50],
  stats: null,
  readiness: {
    percent: 100,
    pitches_7_days: 0,
    consecutive_days: 0,
    pitched_today: false,
    start_available: true,
    relief_available: true,
    start_ready_in: 0,
    relief_ready_in: 0,
  },
  start_limit: 100,
  relief_limit: 35,
});

function view(over: Partial<LineupView> = {}): LineupView {
  const card: Card = {
    order: POSITIONS.map((position, k) => ({ player_id: k + 1, position })),
    rotation: [21, 22, 23, 24],
    closer: 25,
    setup: 26,
    depth: [
      { position: "C", backup: 10, rest_below: 60 },
      { position: "1B", backup: 11, rest_below: 0 },
    ],
  };
  return {
    custom: false,
    card,
    auto: card,
    hitters: [hitter(1, "C", 50), ...POSITIONS.slice(1).map((p, k) => hitter(k + 2, p)), hitter(10, "C", 90), hitter(11, "1B")],
    pitchers: [21, 22, 23, 24, 25, 26, 27].map(pitcher),
    readiness_day: 9,
    next_game_day: null,
    sits: [],
    weekly_starts: POSITIONS.map(() => Array.from({ length: 101 }, (_, r) => 4 - r / 100)),
    ...over,
  };
}

function open(v: LineupView) {
  vi.spyOn(api, "lineup").mockResolvedValue(v);
  render(
    <ToastProvider>
      <LineupScreen eyebrow="2027" actions={null} version={0} />
    </ToastProvider>,
  );
}

const tab = (name: string) => fireEvent.click(within(screen.getByRole("group", { name: "Lineup card" })).getByRole("button", { name }));

function deferred<T>() {
  let resolve!: (v: T) => void;
  const promise = new Promise<T>((ok) => {
    resolve = ok;
  });
  return { promise, resolve };
}

describe("the lineup screen", () => {
  it("drops a staff depth answer for an order that has since changed", async () => {
    const stale = deferred<DepthEntry[]>();
    const fresh = deferred<DepthEntry[]>();
    vi.spyOn(api, "autoDepth").mockReturnValueOnce(stale.promise).mockReturnValueOnce(fresh.promise);
    open(view());
    await screen.findByText("Batting order");
    tab("Depth Chart");
    tab("Batting Order");
    fireEvent.click(screen.getByRole("button", { name: "Move Hitter Number2 down" }));
    tab("Depth Chart");
    // The catcher (condition 50) with the staff's line at 45 marks one "Now · Staff"; the stale 90 would split them.
    await act(async () => fresh.resolve([{ position: "C", backup: 10, rest_below: 45 }]));
    await act(async () => stale.resolve([{ position: "C", backup: 10, rest_below: 90 }]));
    expect(screen.getByText("Now · Staff")).toBeInTheDocument();
    expect(screen.queryByText("Staff")).toBeNull();
  });

  it("reads a rest line of 0 as Never and locks the slider without a backup", async () => {
    vi.spyOn(api, "autoDepth").mockRejectedValue("no");
    open(view());
    await screen.findByText("Batting order");
    tab("Depth Chart");
    fireEvent.click(screen.getByRole("button", { name: /^First Base:/ }));
    expect(screen.getByRole("slider", { name: "Rest below" })).toHaveAttribute("aria-valuetext", "Never");
    fireEvent.click(screen.getByRole("button", { name: /^Shortstop:/ }));
    expect(screen.getByRole("slider", { name: "Rest below" })).toBeDisabled();
    expect(screen.getByText("No backup: plays every game")).toBeInTheDocument();
    // The catcher sits: condition 50 below his line of 60 and a fresher backup.
    expect(screen.getByText("1 sits")).toBeInTheDocument();
  });

  it("without a next game shows no next-game section and reads readiness as of the day", async () => {
    open(view());
    await screen.findByText("Batting order");
    expect(screen.queryByText(/^Next game ·/)).toBeNull();
    tab("Pitching Staff");
    expect(screen.getByText("As of Wed, Week 2")).toBeInTheDocument();
  });

  it("marks the card dirty on an edit and undoes it", async () => {
    open(view({ custom: true }));
    expect(await screen.findByText("Your lineup")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Save Lineup" })).toBeDisabled();
    fireEvent.keyDown(screen.getAllByRole("listitem")[0]!, { key: "ArrowDown", altKey: true });
    expect(screen.getByText("Unsaved changes")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: /Undo/ }));
    expect(screen.getByText("Your lineup")).toBeInTheDocument();
  });

  it("holds an edit as unsaved until the window's save stores the working card", async () => {
    const shown = view({ custom: true });
    open(shown);
    await screen.findByText("Your lineup");
    fireEvent.keyDown(screen.getAllByRole("listitem")[0]!, { key: "ArrowDown", altKey: true });
    expect(hasUnsavedEdits()).toBe(true);
    const saveLineup = vi.spyOn(api, "saveLineup").mockImplementation(async (card) => ({ ...shown, card: card as Card }));
    expect(await act(() => saveUnsavedEdits())).toBe(true);
    const stored = saveLineup.mock.calls[0]![0] as Card;
    expect(stored.order.slice(0, 2)).toEqual([shown.card.order[1], shown.card.order[0]]);
    expect(screen.getByText("Your lineup")).toBeInTheDocument();
    expect(hasUnsavedEdits()).toBe(false);
  });
});

describe("sitsLabel", () => {
  it.each([
    [0, "Full lineup"],
    [1, "1 sits"],
    [2, "2 sit"],
  ])("%i → %s", (n, text) => expect(sitsLabel(n)).toBe(text));
});
