import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { ShellScreenProps } from "../frame/shell/types";
import { ToastProvider } from "../dialogs/toasts";
import { suggestion, type PositionBoardRow } from "./positionBoard";
import { PositionsScreen } from "./PositionsScreen";
import { player, rosterOf, shellProps } from "./testPlayers";
import { TrainingScreen } from "./TrainingScreen";
import type { TrainingView } from "./training";

afterEach(() => vi.restoreAllMocks());

const panel = () => screen.getByRole("complementary");
const ratingButtons = () => within(panel()).getAllByRole("button").filter((b) => b.closest(".train-ratings"));

function training(view: TrainingView, props: Partial<ShellScreenProps> = {}) {
  const roster = rosterOf([
    player("SS", { id: 1, first_name: "Ray", last_name: "Ortiz", ratings: [44, 50, 52, 61, 30, 58, 40, 55] }),
    player("C", { id: 2, class: "IN" }),
    player("SP", { id: 3 }),
  ]);
  const load = vi.spyOn(api, "training").mockResolvedValue(view);
  render(
    <ToastProvider>
      <TrainingScreen {...shellProps({ roster, ...props })} />
    </ToastProvider>,
  );
  return load;
}

describe("Training screen", () => {
  it("leaves incoming signees off the list and counts the picks against the allowance", async () => {
    training({ used: 1, max: 4, picks: [{ player_id: 1, rating: "Speed", gain: 2 }] });
    expect(await screen.findByText("3 of 4 picks left")).toBeInTheDocument();
    const group = screen.getByRole("group", { name: "Roster group" });
    expect(within(group).getByRole("button", { name: /Hitters/ })).toHaveTextContent("Hitters1");
    expect(screen.getByRole("meter", { name: "Training picks" })).toHaveAttribute("aria-valuenow", "1");
  });

  it("marks a trained rating done and keeps the others open while picks remain", async () => {
    training({ used: 1, max: 4, picks: [{ player_id: 1, rating: "Speed", gain: 2 }] });
    await screen.findByText("3 of 4 picks left");
    const buttons = ratingButtons();
    expect(buttons).toHaveLength(8);
    expect(buttons[3]).toBeDisabled();
    expect(buttons[3]).toHaveTextContent("Spd+261");
    expect(buttons.filter((b) => !b.hasAttribute("disabled"))).toHaveLength(7);
    // A shortstop's catcher glove does not count at his position.
    expect(buttons[4]).toHaveAttribute("title", "C Glove · doesn't count at SS");
    expect(buttons[0]).toHaveAttribute("title", "Contact");
  });

  it("disables every rating with no picks left", async () => {
    training({ used: 4, max: 4, picks: [] });
    expect(await screen.findByRole("button", { name: "No Picks Left" })).toBeDisabled();
    expect(ratingButtons().every((b) => b.hasAttribute("disabled"))).toBe(true);
  });

  it("trains the chosen rating, names the gain and moves the change counter", async () => {
    const onChange = vi.fn();
    training({ used: 0, max: 4, picks: [] }, { onChange });
    const train = vi.spyOn(api, "train").mockResolvedValue(3);
    await screen.findByText("4 of 4 picks left");
    expect(within(panel()).getByRole("button", { name: "Pick a Rating" })).toBeDisabled();
    fireEvent.click(ratingButtons()[1]!);
    fireEvent.click(ratingButtons()[1]!);
    expect(within(panel()).getByRole("button", { name: "Pick a Rating" })).toBeDisabled();
    fireEvent.click(ratingButtons()[1]!);
    fireEvent.click(within(panel()).getByRole("button", { name: "Train Power" }));
    expect(await screen.findByText("Power +3")).toBeInTheDocument();
    expect(screen.getByText("Power +3").closest(".toast")).toHaveTextContent("Ray Ortiz");
    expect(train).toHaveBeenCalledWith(1, 1);
    expect(onChange).toHaveBeenCalledTimes(1);
  });

  it("shows the refusal under the ratings", async () => {
    training({ used: 0, max: 4, picks: [] });
    vi.spyOn(api, "train").mockRejectedValue("training picks are made in the preseason");
    await screen.findByText("4 of 4 picks left");
    fireEvent.click(ratingButtons()[0]!);
    fireEvent.click(within(panel()).getByRole("button", { name: "Train Contact" }));
    expect(await within(panel()).findByText("training picks are made in the preseason")).toBeInTheDocument();
  });
});

function boardRow(extra: Partial<PositionBoardRow>): PositionBoardRow {
  return {
    id: 1,
    name: "Ray Ortiz",
    class: "SO",
    potential: "B",
    listed: "SS",
    original: "SS",
    ovr_at: [40, 50, 50, 50, 50, 45, 45, 45, 50],
    trained: false,
    ...extra,
  };
}

describe("position suggestions", () => {
  // ovr_at order: C 1B 2B SS 3B LF CF RF DH
  it.each([
    ["2 better at 1B", [40, 52, 50, 50, 50, 45, 45, 45, 40], null],
    ["3 better at 1B", [40, 53, 50, 50, 50, 45, 45, 45, 40], "1B"],
    ["3 better only at DH", [40, 48, 50, 50, 50, 45, 45, 45, 53], null],
    ["4 better at DH, past its handicap", [40, 48, 50, 50, 50, 45, 45, 45, 54], "DH"],
  ])("%s", (_, ovr_at, expected) => {
    expect(suggestion(boardRow({ ovr_at }))).toBe(expected);
  });

  it("suggests nothing for a player already moved", () => {
    expect(suggestion(boardRow({ listed: "2B", original: "SS", ovr_at: [40, 60, 50, 50, 50, 45, 45, 45, 40] }))).toBeNull();
  });
});

function positions(rows: PositionBoardRow[], props: Partial<ShellScreenProps> = {}) {
  const roster = rosterOf(rows.map((r) => player(r.listed, { id: r.id, first_name: r.name.split(" ")[0], last_name: r.name.split(" ")[1] })));
  vi.spyOn(api, "positionBoard").mockResolvedValue(rows);
  render(
    <ToastProvider>
      <PositionsScreen {...shellProps({ roster, ...props })} />
    </ToastProvider>,
  );
}

describe("Positions screen", () => {
  it("freezes a trained player at his position", async () => {
    positions([boardRow({ trained: true })]);
    expect(await screen.findByText("Trained at SS")).toBeInTheDocument();
    const group = within(panel()).getByRole("group", { name: "Position" });
    expect(within(group).getAllByRole("button").every((b) => b.hasAttribute("disabled"))).toBe(true);
    expect(within(panel()).queryByRole("button", { name: /^Back to/ })).toBeNull();
  });

  it("offers a moved player the way back and counts him moved", async () => {
    positions([boardRow({ listed: "2B", original: "SS" }), boardRow({ id: 2, name: "Al Chu", listed: "C", original: "C" })]);
    // The catcher comes first in position order; the moved second baseman is chosen.
    const moved = await screen.findByRole("row", { name: /Ray Ortiz/ });
    expect(within(moved).getByText("SS →")).toBeInTheDocument();
    fireEvent.click(moved);
    expect(await screen.findByRole("button", { name: "Back to SS" })).toBeInTheDocument();
    expect(screen.getByText("1 moved")).toBeInTheDocument();
    const group = within(panel()).getByRole("group", { name: "Position" });
    expect(within(group).getByRole("button", { name: /^2B/ })).toHaveTextContent("Listed");
    expect(within(group).getByRole("button", { name: /^SS/ })).toHaveTextContent("Original");
    // One catcher and none at 1B: both spots are thin.
    expect(screen.getByTitle("Thin at C")).toBeInTheDocument();
    expect(screen.getByTitle("Thin at 1B")).toBeInTheDocument();
  });

  it("moves a player and takes the board the command returns", async () => {
    const onChange = vi.fn();
    positions([boardRow({})], { onChange });
    const relist = vi.spyOn(api, "relistPlayer").mockResolvedValue([boardRow({ listed: "1B", original: "SS" })]);
    const group = await screen.findByRole("group", { name: "Position" });
    fireEvent.click(within(group).getByRole("button", { name: /^1B/ }));
    expect(await screen.findByText("Moved to 1B")).toBeInTheDocument();
    expect(screen.getByText("Ray Ortiz · 50 OVR there")).toBeInTheDocument();
    expect(relist).toHaveBeenCalledWith(1, "1B");
    await waitFor(() => expect(screen.getByText("1 moved")).toBeInTheDocument());
    expect(onChange).toHaveBeenCalledTimes(1);
  });
});
