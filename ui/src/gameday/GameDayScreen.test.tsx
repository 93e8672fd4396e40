import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { api, type GameAction, type GameState } from "../frame/api";
import { setReduceMotion } from "../frame/motion";
import { gameState } from "../frame/root/fakeNative";
import type { ShellScreenProps } from "../frame/shell/types";
import { ToastProvider } from "../dialogs/toasts";
import type { BoxScore } from "../season/box/boxScore";
import { GameDayScreen } from "./GameDayScreen";
import type { GameView, LiveState } from "./gameView";
import { after, play, testView } from "./testView";

beforeEach(() => {
  localStorage.setItem("gameday.speed", "instant");
  vi.spyOn(api, "gameState").mockResolvedValue({ phase: "regular_season" } as GameState);
});

afterEach(() => {
  vi.restoreAllMocks();
  setReduceMotion(false);
});

function setup(first: GameView | Error) {
  const onGame = vi.fn();
  const onDone = vi.fn();
  const gameDay = vi.spyOn(api, "gameDay");
  if (first instanceof Error) gameDay.mockRejectedValue(first.message);
  else gameDay.mockResolvedValue(first);
  const game = gameState({ game_day: { game_id: 41, started: false } });
  const props = { eyebrow: "2027 · Regular Season", game, onGame, onDone } as unknown as ShellScreenProps;
  render(
    <ToastProvider>
      <GameDayScreen {...props} />
    </ToastProvider>,
  );
  return { onGame, onDone, gameDay };
}

/** game_action answers each call with the next view of the list. */
function actions(...views: GameView[]) {
  const spy = vi.spyOn(api, "gameAction");
  for (const v of views) spy.mockResolvedValueOnce(v);
  return spy;
}

const sent = (spy: { mock: { calls: unknown[][] } }) => spy.mock.calls.map((c) => c[0] as GameAction);
const live = testView();
const next = (state: Partial<LiveState> = {}, from: GameView = live) => after(from, [play({ outs: from.state.outs })], { outs: from.state.outs + 1, ...state });

describe("opening", () => {
  it("shows No game today when the first load fails, whatever it says", async () => {
    setup(new Error("no game today"));
    expect(await screen.findByText("No game today")).toBeInTheDocument();
    expect(screen.getByRole("heading", { name: "Game Day" })).toBeInTheDocument();
  });
});

describe("the pregame", () => {
  const pregame = testView({ started: false, starters: [130, 131], card: [] });

  it("sends every edit of the pick and keeps a refused one beside the last view", async () => {
    const { gameDay } = setup(pregame);
    await screen.findByRole("button", { name: "Play Ball" });
    gameDay.mockRejectedValueOnce("he isn't on your roster");
    fireEvent.click(screen.getByRole("button", { name: "Move Pat H101 down" }));
    expect(await screen.findByText("he isn't on your roster")).toBeInTheDocument();
    const order = (gameDay.mock.calls[1]![0] as { order: Array<{ player_id: number }> }).order;
    expect(order.slice(0, 2).map((s) => s.player_id)).toEqual([102, 101]);
    expect(screen.getByText("Today only")).toBeInTheDocument();

    fireEvent.click(screen.getByRole("radio", { name: /Sam R131/ }));
    await waitFor(() => expect(gameDay).toHaveBeenCalledTimes(3));
    expect(gameDay.mock.calls[2]![0]).toMatchObject({ starter: 131 });
    fireEvent.click(screen.getByRole("button", { name: "Card Lineup" }));
    await waitFor(() => expect(gameDay.mock.calls[3]![0]).toEqual({ starter: 131, order: null }));
  });

  it("starts the game with the pick and hands the new game state on", async () => {
    const { onGame } = setup(pregame);
    const start = vi.spyOn(api, "startGame").mockResolvedValue(live);
    fireEvent.click(await screen.findByRole("button", { name: "Play Ball" }));
    expect(await screen.findByRole("button", { name: "Next Batter" })).toBeInTheDocument();
    expect(start).toHaveBeenCalledWith({ starter: null, order: null });
    await waitFor(() => expect(onGame).toHaveBeenCalledWith({ phase: "regular_season" }));
  });

  it("lets the staff play the day and reports the result from the box score", async () => {
    const { onGame, onDone } = setup(pregame);
    const managed = vi.spyOn(api, "setManaged").mockResolvedValue({} as GameState);
    const sim = vi.spyOn(api, "sim").mockResolvedValue({ phase: "postseason" } as GameState);
    const box = { teams: [{ program_id: 1, school: "Alder", runs: 2 }, { program_id: 2, school: "Birch", runs: 5 }] };
    vi.spyOn(api, "boxScore").mockResolvedValue(box as unknown as BoxScore);
    fireEvent.click(await screen.findByRole("button", { name: "Sim Game" }));
    fireEvent.click(screen.getByRole("button", { name: "Staff Plays It" }));
    expect(await screen.findByText("L 2-5 at Birch")).toBeInTheDocument();
    expect(managed).toHaveBeenCalledWith(77, false);
    expect(sim).toHaveBeenCalledWith("day");
    expect(onGame).toHaveBeenCalledWith({ phase: "postseason" });
    expect(onDone).toHaveBeenCalled();
  });
});

describe("stepping and staging", () => {
  it("stages a new play with its banner; Enter skips the rest", async () => {
    localStorage.setItem("gameday.speed", "normal");
    setup(live);
    const step = actions(next());
    fireEvent.click(await screen.findByRole("button", { name: "Next Batter" }));
    await waitFor(() => expect(document.querySelector(".fd-pitch")).toHaveTextContent("Pitch 1"));
    expect(screen.getByRole("button", { name: "Next Batter" })).toBeDisabled();
    const banner = await waitFor(() => {
      const found = document.querySelector(".fd-banner");
      expect(found).not.toBeNull();
      return found!;
    });
    expect(banner).toHaveTextContent("StrikeoutH101 strikes out");
    act(() => void fireEvent.keyDown(document.body, { key: "Enter" }));
    await waitFor(() => expect(document.querySelector(".gd-field.staging")).toBeNull());
    expect(document.querySelector(".gd-last-play")).toHaveTextContent("H101 strikes out");
    expect(sent(step)).toEqual([{ kind: "call", call: "normal" }]);
  });

  it.each([
    ["reduced motion", () => setReduceMotion(true), [play()]],
    ["more than three new plays", () => {}, [play(), play({ outs: 1 }), play({ outs: 2 }), play({ top: false })]],
  ])("shows the new state at once with %s", async (_, prepare, plays) => {
    localStorage.setItem("gameday.speed", "normal");
    prepare();
    setup(live);
    actions(after(live, plays));
    fireEvent.click(await screen.findByRole("button", { name: "Next Batter" }));
    await waitFor(() => expect(document.querySelector(".gd-last-play")).toHaveTextContent("H101 strikes out"));
    expect(document.querySelector(".gd-field.staging")).toBeNull();
    expect(document.querySelector(".fd-banner")).toBeNull();
  });

  it("sends the chosen call and sets it back to Swing Away after the play", async () => {
    setup(live);
    const step = actions(next());
    fireEvent.click(await screen.findByRole("button", { name: "Bunt" }));
    fireEvent.click(screen.getByRole("button", { name: "Next Batter" }));
    await waitFor(() => expect(screen.getByRole("button", { name: "Swing Away" })).toHaveAttribute("aria-pressed", "true"));
    expect(sent(step)).toEqual([{ kind: "call", call: "bunt" }]);
  });
});

describe("auto-play", () => {
  it("stops before a plate appearance with a runner in scoring position", async () => {
    setup(live);
    const one = next();
    const two = next({ bases: [null, 104, null] }, one);
    const step = actions(one, two);
    fireEvent.click(await screen.findByRole("button", { name: "Play" }));
    expect(await screen.findByText("Paused · Scoring chance")).toBeInTheDocument();
    expect(step).toHaveBeenCalledTimes(2);
  });

  it("with stops on advice only, plays through runners in scoring position to the end", async () => {
    localStorage.setItem("gameday.stops", "advice");
    setup(live);
    const one = next({ bases: [null, 104, null] });
    const end = next({ over: true }, one);
    const step = actions(one, end);
    fireEvent.click(await screen.findByRole("button", { name: "Play" }));
    expect(await screen.findByText("L 0-0 at Birch")).toBeInTheDocument();
    expect(step).toHaveBeenCalledTimes(2);
    expect(screen.queryByText(/Paused/)).toBeNull();
  });

  it("stops on new staff advice and takes it with D", async () => {
    setup(live);
    const advice: GameAction = { kind: "pitcher", id: 131 };
    const one = next({ advice });
    const step = actions(one, next({}, one));
    fireEvent.click(await screen.findByRole("button", { name: "Play" }));
    expect(await screen.findByText("Paused · Staff advice")).toBeInTheDocument();
    expect(screen.getByText("Bring in Sam R131")).toBeInTheDocument();
    // D takes the advice once the loop has let go and the screen is free, as Next Batter shows.
    await waitFor(() => expect(screen.getByRole("button", { name: "Next Batter" })).toBeEnabled());
    fireEvent.keyDown(document.body, { key: "d" });
    await waitFor(() => expect(step).toHaveBeenCalledTimes(2));
    expect(sent(step)[1]).toEqual(advice);
  });

  it("Sim Inning lets the staff manage until the half changes, past any stop rule", async () => {
    setup(live);
    const one = next({ bases: [null, 104, null] });
    const two = next({}, one);
    const bottom = after(two, [play({ outs: 2 })], { top: false, outs: 0 });
    const step = actions(one, two, bottom);
    fireEvent.click(await screen.findByRole("button", { name: "Sim Inning" }));
    await waitFor(() => expect(step).toHaveBeenCalledTimes(3));
    await waitFor(() => expect(screen.getByRole("button", { name: "Sim Inning" })).toBeEnabled());
    expect(sent(step).every((a) => a.kind === "staff")).toBe(true);
    expect(screen.getByLabelText("Bottom 1, 0 out")).toBeInTheDocument();
  });

  it("P starts and pauses the loop; keys are ignored inside a button", async () => {
    setup(live);
    const step = vi.spyOn(api, "gameAction").mockImplementation(() => new Promise(() => {}));
    // P plays only once the screen is free, as the Play button is.
    await waitFor(() => expect(screen.getByRole("button", { name: "Play" })).toBeEnabled());
    fireEvent.keyDown(screen.getByRole("button", { name: "Play" }), { key: "p" });
    expect(step).not.toHaveBeenCalled();
    fireEvent.keyDown(document.body, { key: "p" });
    // A loaded machine can take past the default second to draw the loop's first frame.
    expect(await screen.findByText("Playing", {}, { timeout: 5000 })).toBeInTheDocument();
    fireEvent.keyDown(document.body, { key: "P" });
    await waitFor(() => expect(screen.queryByText("Playing")).toBeNull());
    expect(screen.getByRole("button", { name: "Play" })).toBeInTheDocument();
  });

  it("a mouse click on a control gives the keys back to the game; a key press on it does not", async () => {
    setup(live);
    const step = vi.spyOn(api, "gameAction").mockImplementation(() => new Promise(() => {}));
    const user = userEvent.setup();
    const fast = await screen.findByRole("button", { name: "Fast" });
    await waitFor(() => expect(screen.getByRole("button", { name: "Play" })).toBeEnabled());
    screen.getByRole("button", { name: "Instant" }).focus();
    await user.keyboard("{Enter}");
    expect(screen.getByRole("button", { name: "Instant" })).toHaveFocus();
    expect(step).not.toHaveBeenCalled();

    await user.click(fast);
    expect(fast).toHaveAttribute("aria-pressed", "true");
    expect(fast).not.toHaveFocus();
    await user.keyboard("{Enter}");
    expect(sent(step)).toEqual([{ kind: "call", call: "normal" }]);
  });

  it.each([
    ["a fielder", testView({ user_side: 1 }), "SS H202", "Replace Pat H202 · SS"],
    ["the batter", live, "Batter H101", "Pinch hit for Pat H101"],
  ])("a mouse click on %s on the field opens his change and leaves Enter to step", async (_, view, chip, intent) => {
    setup(view);
    const step = vi.spyOn(api, "gameAction").mockImplementation(() => new Promise(() => {}));
    const user = userEvent.setup();
    await waitFor(() => expect(screen.getByRole("button", { name: "Next Batter" })).toBeEnabled());
    const button = screen.getByRole("button", { name: chip });
    await user.click(button);
    expect(within(screen.getByRole("complementary")).getByText(intent)).toBeInTheDocument();
    expect(button).not.toHaveFocus();
    await user.keyboard("{Enter}");
    expect(step).toHaveBeenCalledTimes(1);
  });
});

describe("the dugout", () => {
  it("holds pitching changes while the user bats", async () => {
    setup(live);
    fireEvent.click(await screen.findByRole("button", { name: /^Bullpen/ }));
    fireEvent.click(await screen.findByText("Sam R131"));
    const bring = await screen.findByRole("button", { name: "Bring In R131" });
    expect(bring).toBeDisabled();
    expect(bring).toHaveAttribute("title", "Change pitchers when you take the field");
  });

  it("keeps a picked tab through the half and goes back to the usual one when the half turns", async () => {
    setup(live);
    actions(next(), next({ top: false, outs: 0 }, next()));
    const tab = (name: RegExp) => within(screen.getByRole("group", { name: "Dugout" })).getByRole("button", { name });
    fireEvent.click(await screen.findByRole("button", { name: /^Box/ }));
    expect(tab(/^Box/)).toHaveAttribute("aria-pressed", "true");
    fireEvent.click(screen.getByRole("button", { name: "Next Batter" }));
    await waitFor(() => expect(screen.getByRole("button", { name: "Next Batter" })).toBeEnabled());
    expect(tab(/^Box/)).toHaveAttribute("aria-pressed", "true");
    fireEvent.click(screen.getByRole("button", { name: "Next Batter" }));
    // The user's side takes the field: the bullpen.
    await waitFor(() => expect(tab(/^Bullpen/)).toHaveAttribute("aria-pressed", "true"));
  });

  it("offers a pinch runner only for the runner clicked, and none for the batter", async () => {
    setup(testView({}, { bases: [104, 105, null] }));
    fireEvent.click(await screen.findByRole("button", { name: "Runner H105" }));
    const panel = screen.getByRole("complementary");
    expect(within(panel).getByText("Pinch run for Pat H105 · 2B")).toBeInTheDocument();
    fireEvent.click(within(panel).getByText("Pat B120"));
    expect(within(panel).getByRole("button", { name: "Run for H105 (2B)" })).toBeInTheDocument();
    expect(within(panel).queryByRole("button", { name: /Run for H104/ })).toBeNull();
    expect(within(panel).queryByRole("button", { name: /Pinch Hit/ })).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: "Batter H101" }));
    fireEvent.click(within(panel).getByText("Pat B120"));
    expect(within(panel).queryByRole("button", { name: /^Run for/ })).toBeNull();
    const step = actions(live);
    fireEvent.click(within(panel).getByRole("button", { name: "Pinch Hit for H101" }));
    await waitFor(() => expect(sent(step)).toEqual([{ kind: "pinch_hit", id: 120 }]));
  });

  it("puts in a defensive replacement for the fielder clicked", async () => {
    setup(testView({ user_side: 1 }));
    fireEvent.click(await screen.findByRole("button", { name: "SS H202" }));
    const panel = screen.getByRole("complementary");
    fireEvent.click(within(panel).getByText("Pat B220"));
    const step = actions(live);
    fireEvent.click(within(panel).getByRole("button", { name: "Put In B220" }));
    await waitFor(() => expect(sent(step)).toEqual([{ kind: "defense", id: 220, out: 202 }]));
  });
});

describe("the final", () => {
  it("toasts the result, hands on the game state and leaves with Enter", async () => {
    const { onGame, onDone } = setup(live);
    const won = after(live, [play(), play(), play(), play()], { over: true });
    won.state.teams[0].runs = 3;
    won.state.teams[1].runs = 1;
    won.state.teams[0].pitching = [{ ...won.state.teams[0].pitching[0], player_id: 130, decision: "W" } as never];
    vi.spyOn(api, "gameSim").mockResolvedValue(won);
    fireEvent.click(await screen.findByRole("button", { name: "Sim to End" }));
    fireEvent.click(screen.getByRole("button", { name: "Staff Finishes It" }));
    expect(await screen.findByText("W 3-1 at Birch")).toBeInTheDocument();
    expect(screen.getByRole("heading", { name: "Final" })).toBeInTheDocument();
    expect(screen.getByText("W: Sam P130")).toBeInTheDocument();
    await waitFor(() => expect(onGame).toHaveBeenCalled());
    fireEvent.keyDown(document.body, { key: "Enter" });
    expect(onDone).toHaveBeenCalled();
  });
});
