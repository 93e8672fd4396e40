import { act, configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api, type GameState } from "../api";
import { setNavigationPosition } from "../navigationPosition";
import { fails, fakeNative, gameState, type FakeNative, type Handler } from "../root/fakeNative";
import { ScreenTableProvider, type ScreenTable } from "../root/screenTable";
import { GameDayScreen } from "../../gameday/GameDayScreen";
import { phaseActions, phaseAdvance } from "../../season/phaseActions";
import { SeasonWeekReport } from "../../season/weekReport/SeasonWeekReport";
import { SeasonShell } from "./SeasonShell";
import type { PhaseActionList, ShellScreenProps, WeekReportProps } from "./types";
import { forgetSeenWeeks } from "./weekReport";

vi.mock("../transport", () => ({ invoke: vi.fn(), isDesktop: () => false }));

// A loaded two-core machine renders slowly; waits get more room than the default second.
configure({ asyncUtilTimeout: 5000 });

afterEach(() => {
  vi.restoreAllMocks();
  forgetSeenWeeks();
  setNavigationPosition("left");
});

const roster = {
  program: {
    id: 7,
    school: "Tulane",
    nickname: "Green Wave",
    conference: "AAC",
    prestige: 60,
    colors: { primary: "#006747", secondary: "#418fde" },
  },
  players: [],
};

function probe(name: string) {
  return function Probe(props: ShellScreenProps) {
    return (
      <main>
        <h1>{name}</h1>
        <p data-testid="eyebrow">{props.eyebrow}</p>
        <p data-testid="version">{props.version}</p>
        <p data-testid="standings">{props.standings?.map((g) => g.abbrev).join() ?? "none"}</p>
        {props.actions}
        <button type="button" onClick={() => props.openConference(99)}>
          Open conference 99
        </button>
        <button type="button" onClick={() => props.onGame(gameState({ phase: "postseason", week: null }))}>
          Hand over postseason
        </button>
        <button type="button" onClick={() => props.onGame(gameState({ week: 4 }))}>
          Hand over regular season
        </button>
      </main>
    );
  };
}

function table(extra: Partial<ScreenTable> = {}): ScreenTable {
  return {
    views: {
      home: probe("Home screen"),
      standings: probe("Standings screen"),
      game: probe("Game Day screen"),
      postseason: probe("Postseason screen"),
      conference: probe("Conference screen"),
      ...extra.views,
    },
    phases: { ...extra.phases },
    ...Object.fromEntries(Object.entries(extra).filter(([k]) => k !== "views" && k !== "phases")),
  };
}

function native(extra: Record<string, Handler> = {}) {
  return fakeNative({
    roster,
    list_programs: [roster.program, { ...roster.program, id: 8, school: "Rice", prestige: 70 }],
    standings: [{ conference_id: 1, name: "AAC", abbrev: "AAC", rows: [{ program_id: 7, school: "Tulane", w: 9, l: 4, conf_w: 3, conf_l: 1 }] }],
    schedule: [],
    take_unlocks: [],
    ...extra,
  });
}

function show(game: GameState, screens: ScreenTable = table()) {
  return render(
    <ScreenTableProvider value={screens}>
      <SeasonShell game={game} onExit={() => {}} />
    </ScreenTableProvider>,
  );
}

const simWeek: PhaseActionList = () => [
  { label: "Sim Week 3", icon: "play", primary: true, sim: true, run: () => api.sim<GameState>("week") },
];

describe("season shell", () => {
  it("shows the school, applies its colours and lists only screens that exist", async () => {
    native();
    show(gameState());
    const sidebar = screen.getByRole("complementary");
    expect(sidebar).toHaveTextContent("Dynasty");
    expect(await within(sidebar).findByText("Green Wave")).toBeInTheDocument();
    expect(within(sidebar).getByTitle("Tulane")).toBeInTheDocument();
    await waitFor(() => expect(document.documentElement.style.getPropertyValue("--team")).toBe("#006747"));
    const nav = within(sidebar).getByRole("navigation");
    expect(within(nav).getAllByRole("button").map((b) => b.textContent)).toEqual(["Home", "Standings"]);
    expect(within(nav).getByRole("button", { name: "Home" })).toHaveAttribute("aria-current", "page");
    expect(await screen.findByTestId("eyebrow")).toHaveTextContent("2027 · Regular Season · 9-4 (3-1)");
    expect(screen.getByTestId("standings")).toHaveTextContent("AAC");
    expect(sidebar.querySelector(".cycle .current")).toHaveTextContent("Regular Season");
  });

  it("puts the navigation on top when the preference says so", async () => {
    native();
    show(gameState());
    act(() => setNavigationPosition("top"));
    const nav = screen.getByRole("navigation", { name: "Main navigation" });
    expect(nav).toHaveClass("top-nav");
    expect(document.querySelector(".frame")).toHaveClass("nav-top");
    expect(localStorage.getItem("hallowmark.navigationPosition")).toBe("top");
    fireEvent.click(within(nav).getByTitle("Standings"));
    expect(screen.getByRole("heading", { name: "Standings screen" })).toBeInTheDocument();
    expect(within(nav).getByTitle("Standings")).toHaveTextContent("Standings");
    expect(within(nav).getByTitle("Home")).toHaveTextContent("");
  });

  it("runs a sim: applies the state, raises the version, toasts the result and the unlocks", async () => {
    let played = false;
    const calls = native({
      schedule: () => [
        {
          id: 1,
          day: 14,
          week: 3,
          weekday: "Fri",
          stage: "regular",
          home: false,
          conference: true,
          opponent_id: 8,
          opponent: "Rice",
          runs_for: played ? 6 : null,
          runs_against: played ? 2 : null,
        },
      ],
      sim: () => {
        played = true;
        return gameState({ next_day: 15 });
      },
      take_unlocks: () => (played ? [{ id: "first_win", name: "First Win", description: "Win a game.", unlocked: 1 }] : []),
    });
    show(gameState(), table({ phaseActions: simWeek }));
    await screen.findByText("Green Wave");
    const rosterLoads = calls.count("roster");
    expect(screen.getByTestId("version")).toHaveTextContent("0");
    fireEvent.click(screen.getByRole("button", { name: "Sim Week 3" }));
    expect(screen.getByRole("button", { name: "Sim Week 3" })).toBeDisabled();
    expect(await screen.findByText("W 6-2 at Rice")).toBeInTheDocument();
    expect(screen.getByText("1-0 overall")).toBeInTheDocument();
    expect(await screen.findByText("Achievement · First Win")).toBeInTheDocument();
    expect(screen.getByTestId("version")).toHaveTextContent("1");
    await waitFor(() => expect(calls.count("roster")).toBe(rosterLoads + 1));
    expect(screen.getByRole("button", { name: "Sim Week 3" })).toBeEnabled();
    expect(calls.count("take_unlocks")).toBe(1);
  });

  it("shows a failed action beside the buttons and leaves the state as it was", async () => {
    native({ sim: fails("finish the regular season first") });
    show(gameState(), table({ phaseActions: simWeek }));
    fireEvent.click(screen.getByRole("button", { name: "Sim Week 3" }));
    expect(await screen.findByText("finish the regular season first")).toHaveClass("error");
    expect(screen.getByRole("button", { name: "Sim Week 3" })).toBeEnabled();
    expect(screen.getByTestId("version")).toHaveTextContent("0");
  });

  it("opens the weekly report instead of the result toast when a week completes", async () => {
    const report = vi.fn((props: WeekReportProps) => (
      <div role="dialog" aria-label="Week report">
        Weeks {props.from}-{props.to}
      </div>
    ));
    let simmed = false;
    const row = { id: 1, day: 14, week: 3, weekday: "Fri", stage: "regular", home: true, conference: false, opponent_id: 8, opponent: "Rice" };
    native({
      schedule: () => [{ ...row, runs_for: simmed ? 5 : null, runs_against: simmed ? 1 : null }],
      sim: () => {
        simmed = true;
        return gameState({ week: 4, next_day: 21 });
      },
    });
    show(gameState({ week: 3 }), table({ phaseActions: simWeek, weekReport: report }));
    await screen.findByText("Green Wave");
    fireEvent.click(screen.getByRole("button", { name: "Sim Week 3" }));
    expect(await screen.findByRole("dialog", { name: "Week report" })).toHaveTextContent("Weeks 3-3");
    await waitFor(() => expect(screen.getByRole("button", { name: "Sim Week 3" })).toBeEnabled());
    expect(screen.queryByText("W 5-1 vs Rice")).toBeNull();
    fireEvent.click(screen.getAllByRole("button", { name: "Standings" })[0]!);
    expect(screen.queryByRole("dialog", { name: "Week report" })).toBeNull();
  });

  it("lands on the start view of a new phase and on Game Day when a game appears", async () => {
    native({ sim: gameState({ game_day: { game_id: 41, started: false } }) });
    show(gameState(), table({ phaseActions: simWeek }));
    fireEvent.click(screen.getAllByRole("button", { name: "Standings" })[0]!);
    fireEvent.click(screen.getByRole("button", { name: "Hand over postseason" }));
    expect(await screen.findByRole("heading", { name: "Postseason screen" })).toBeInTheDocument();
    fireEvent.click(screen.getAllByRole("button", { name: "Standings" })[0]!);
    fireEvent.click(screen.getByRole("button", { name: "Sim Week 3" }));
    expect(await screen.findByRole("heading", { name: "Game Day screen" })).toBeInTheDocument();
    expect(screen.getByRole("navigation").querySelector("button")).toHaveTextContent("Game Day");
  });

  it("offers only the actions that lead to screens that exist", async () => {
    native();
    const goActions: PhaseActionList = () => [
      { label: "Positions", icon: "next", primary: true, go: "positions" },
      { label: "See Standings", go: "standings" },
      // Its reply leads to Game Day, which this table leaves out.
      { label: "Play Next Game", opens: "game", run: () => api.playNextGame<GameState>() },
    ];
    show(gameState({ phase: "preseason", week: null }), table({ phaseActions: goActions, views: { game: undefined } }));
    const bar = document.querySelector(".phase-actions")!;
    expect(within(bar as HTMLElement).getAllByRole("button").map((b) => b.textContent)).toEqual(["See Standings"]);
    fireEvent.click(screen.getByRole("button", { name: "See Standings" }));
    expect(screen.getByRole("heading", { name: "Standings screen" })).toBeInTheDocument();
  });

  it("offers the phase's advance in place of an action whose screen is not there, until it is", async () => {
    const calls = native({ advance: gameState({ phase: "recruiting", week: null }) });
    const turnover = gameState({ phase: "roster_attrition", week: null, can_advance: true });
    const { unmount } = show(turnover, table({ phaseActions, phaseAdvance }));
    const bar = () => within(document.querySelector(".phase-actions") as HTMLElement);
    expect(bar().getAllByRole("button").map((b) => b.textContent)).toEqual(["Start Recruiting"]);
    fireEvent.click(bar().getByRole("button", { name: "Start Recruiting" }));
    await waitFor(() => expect(calls.count("advance")).toBe(1));
    unmount();

    // Once Cut Players registers itself, its own action is back, through the same rule.
    show(turnover, table({ phaseActions, phaseAdvance, views: { cuts: probe("Cut Players screen") } }));
    expect(bar().getAllByRole("button").map((b) => b.textContent)).toEqual(["Continue to Cut Players"]);
    fireEvent.click(bar().getByRole("button", { name: "Continue to Cut Players" }));
    expect(screen.getByRole("heading", { name: "Cut Players screen" })).toBeInTheDocument();
    expect(bar().getAllByRole("button").map((b) => b.textContent)).toEqual(["Start Recruiting"]);
  });

  it("makes Start Season the way on while no preseason step has a screen, without a lineup warning", async () => {
    native();
    show(gameState({ phase: "preseason", week: null }), table({ phaseActions, phaseAdvance }));
    const buttons = within(document.querySelector(".phase-actions") as HTMLElement).getAllByRole("button");
    expect(buttons.map((b) => b.textContent)).toEqual(["Start Season"]);
    expect(buttons[0]).toHaveClass("btn-primary");
    // No lineup screen: the staff's lineup is no reason to ask first.
    fireEvent.click(buttons[0]!);
    expect(screen.queryByText(/Staff Lineup/)).toBeNull();
  });

  it("toasts a week's result when there is no weekly report to open", async () => {
    let simmed = false;
    const row = { id: 1, day: 14, week: 3, weekday: "Fri", stage: "regular", home: true, conference: false, opponent_id: 8, opponent: "Rice" };
    native({
      schedule: () => [{ ...row, runs_for: simmed ? 5 : null, runs_against: simmed ? 1 : null }],
      sim: () => {
        simmed = true;
        return gameState({ week: 4, next_day: 21 });
      },
    });
    show(gameState({ week: 3 }), table({ phaseActions: simWeek }));
    await screen.findByText("Green Wave");
    fireEvent.click(screen.getByRole("button", { name: "Sim Week 3" }));
    expect(await screen.findByText("W 5-1 vs Rice")).toBeInTheDocument();
  });

  it("names Play Next Game in the season's hint only where Game Day exists", async () => {
    native();
    const { unmount } = show(gameState(), table({ views: { game: undefined } }));
    expect(await screen.findByText("Sim by the week.")).toBeInTheDocument();
    unmount();
    localStorage.clear();
    show(gameState());
    expect(await screen.findByText("Sim by the week, or Play Next Game to manage one yourself.")).toBeInTheDocument();
  });

  it("says so when a conference id is not in the record book", async () => {
    native({ records_meta: { conferences: [{ id: 1, name: "American", abbrev: "AAC" }] } });
    show(gameState());
    fireEvent.click(screen.getByRole("button", { name: "Open conference 99" }));
    expect(await screen.findByText("Conference unavailable")).toBeInTheDocument();
  });

  it("opens a conference page by id and goes back", async () => {
    native({ records_meta: { conferences: [{ id: 99, name: "American", abbrev: "AAC" }] } });
    const views: ScreenTable["views"] = {
      conference: (props: ShellScreenProps) => (
        <main>
          <h1>Conference {props.conferenceTarget}</h1>
          <button type="button" onClick={props.onBack}>
            Back
          </button>
        </main>
      ),
    };
    show(gameState(), table({ views }));
    fireEvent.click(screen.getByRole("button", { name: "Open conference 99" }));
    expect(await screen.findByRole("heading", { name: "Conference AAC" })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Back" }));
    expect(screen.getByRole("heading", { name: "Home screen" })).toBeInTheDocument();
  });

  it("marks visited preseason tasks and counts the training picks left", async () => {
    native({ training: { picks: [], used: 1, max: 3 } });
    const views: ScreenTable["views"] = { positions: probe("Positions screen"), training: probe("Training screen") };
    show(gameState({ phase: "preseason", week: null }), table({ views }));
    const nav = screen.getByRole("navigation");
    expect(await within(nav).findByText("2")).toHaveClass("badge");
    fireEvent.click(within(nav).getByRole("button", { name: "Positions" }));
    expect(await within(nav).findByRole("button", { name: "Positions, done" })).toHaveClass("task", "done");
    expect(JSON.parse(localStorage.getItem("preseason.seen.dynasty.2027")!)).toEqual(["positions"]);
  });

  describe("achievements that the Season Review reveals", () => {
    const unlock = (id: string, name: string) => ({ id, name, description: name, unlocked: 1 });
    const onward: PhaseActionList = () => [{ label: "Onward", icon: "next", primary: true, run: () => api.advance<GameState>() }];
    const ceremony = (props: ShellScreenProps) => (
      <main>
        <h1>Awards screen</h1>
        <button type="button" onClick={() => props.onRevealed(["n-player_of_year"])}>
          Announce the player
        </button>
        <button type="button" onClick={() => props.onRevealed(["n-player_of_year", "n-all_american"])}>
          Show the All-Americans
        </button>
      </main>
    );
    const evaluation = (props: ShellScreenProps) => (
      <button type="button" onClick={() => props.onRevealed(["evaluation"])}>
        Read the verdict
      </button>
    );
    const phases = ["postseason", "postseason_wrap", "program_investment"] as const;

    function enterReview() {
      let phase = 0;
      native({
        advance: () => gameState({ phase: phases[++phase], week: null }),
        take_unlocks: () =>
          phase === 1 ? [unlock("field", "Selection Monday"), unlock("all_american", "All-National"), unlock("exceeded", "Overachiever")] : [],
      });
      show(gameState({ phase: "postseason", week: null }), table({ phaseActions: onward, views: { awards: ceremony, evaluation } }));
      fireEvent.click(screen.getByRole("button", { name: "Onward" }));
    }

    it("hold their toasts until the screen that reveals them has shown it", async () => {
      enterReview();
      expect(await screen.findByText("Achievement · Selection Monday")).toBeInTheDocument();
      const nav = screen.getByRole("navigation");
      fireEvent.click(within(nav).getByRole("button", { name: "Awards" }));
      fireEvent.click(screen.getByRole("button", { name: "Announce the player" }));
      expect(screen.queryByText("Achievement · All-National")).toBeNull();
      fireEvent.click(screen.getByRole("button", { name: "Show the All-Americans" }));
      expect(await screen.findByText("Achievement · All-National")).toBeInTheDocument();
      expect(screen.queryByText("Achievement · Overachiever")).toBeNull();
      fireEvent.click(within(nav).getByRole("button", { name: "Evaluation" }));
      expect(screen.queryByText("Achievement · Overachiever")).toBeNull();
      fireEvent.click(screen.getByRole("button", { name: "Read the verdict" }));
      expect(await screen.findByText("Achievement · Overachiever")).toBeInTheDocument();
    });

    it("show what is still held once the Season Review is left", async () => {
      enterReview();
      expect(await screen.findByText("Achievement · Selection Monday")).toBeInTheDocument();
      await waitFor(() => expect(screen.getByRole("button", { name: "Onward" })).toBeEnabled());
      expect(screen.queryByText("Achievement · All-National")).toBeNull();
      fireEvent.click(screen.getByRole("button", { name: "Onward" }));
      expect(await screen.findByText("Achievement · All-National")).toBeInTheDocument();
      expect(screen.getByText("Achievement · Overachiever")).toBeInTheDocument();
    });
  });

  it("shows one first-time phase hint at a time in the sidebar, and drops it with its phase", async () => {
    native();
    const start: PhaseActionList = () => [
      { label: "Start Season", icon: "play", primary: true, run: () => Promise.resolve(gameState()) },
    ];
    show(gameState({ phase: "preseason", week: null }), table({ phaseActions: start }));
    const sidebar = screen.getByRole("complementary");
    const hints = () => screen.queryAllByRole("region", { name: /^Hint: / });
    expect(await within(sidebar).findByRole("region", { name: "Hint: Preseason" })).toBeInTheDocument();
    expect(screen.queryByRole("status")).toBeEmptyDOMElement();

    fireEvent.click(screen.getByRole("button", { name: "Start Season" }));
    expect(await within(sidebar).findByRole("region", { name: "Hint: Regular season" })).toHaveTextContent(
      "Sim by the week, or Play Next Game to manage one yourself.",
    );
    expect(hints()).toHaveLength(1);
    expect(localStorage.getItem("hints.seen.regular_season")).toBe("1");

    fireEvent.click(screen.getByRole("button", { name: "Hand over postseason" }));
    await waitFor(() => expect(hints()).toEqual([]));
  });

  it("keeps the phase's hint through the phase until it is dismissed", async () => {
    native();
    show(gameState(), table({ phaseActions: simWeek }));
    const hint = await screen.findByRole("region", { name: "Hint: Regular season" });
    fireEvent.click(screen.getByRole("button", { name: "Hand over regular season" }));
    expect(hint).toBeInTheDocument();
    fireEvent.click(within(hint).getByRole("button", { name: "Dismiss hint" }));
    expect(screen.queryByRole("region", { name: /^Hint: / })).toBeNull();
  });

  it("folds the hint to its title once the player moves on, and its title opens and folds it", async () => {
    native();
    show(gameState({ phase: "preseason", week: null }), table({ phaseActions: simWeek }));
    const body = "Set the lineup and spend your training picks.";
    const hint = await screen.findByRole("region", { name: "Hint: Preseason" });
    const title = within(hint).getByRole("button", { name: "Preseason" });
    expect(title).toHaveAttribute("aria-expanded", "true");
    expect(hint).toHaveTextContent(body);

    const nav = screen.getByRole("navigation");
    fireEvent.click(within(nav).getByRole("button", { name: "Standings" }));
    await screen.findByText("Standings screen");
    expect(title).toHaveAttribute("aria-expanded", "false");
    expect(hint).not.toHaveTextContent(body);

    fireEvent.click(title);
    expect(hint).toHaveTextContent(body);
    fireEvent.click(title);
    expect(hint).not.toHaveTextContent(body);
    fireEvent.click(title);
    fireEvent.click(within(nav).getByRole("button", { name: "Home" }));
    await screen.findByText("Home screen");
    expect(hint).not.toHaveTextContent(body);

    // A new phase's hint opens whole again.
    fireEvent.click(screen.getByRole("button", { name: "Hand over regular season" }));
    const next = await screen.findByRole("region", { name: "Hint: Regular season" });
    expect(within(next).getByRole("button", { name: "Regular season" })).toHaveAttribute("aria-expanded", "true");
    expect(next).toHaveTextContent("Sim by the week");
  });

  it("brings the hint folded to its title in a short window, where its title opens it", async () => {
    const short = vi.fn((query: string) => ({ matches: query === "(max-height: 760px)" }) as MediaQueryList);
    vi.stubGlobal("matchMedia", short);
    try {
      native();
      show(gameState({ phase: "preseason", week: null }), table({ phaseActions: simWeek }));
      const hint = await screen.findByRole("region", { name: "Hint: Preseason" });
      const title = within(hint).getByRole("button", { name: "Preseason" });
      expect(title).toHaveAttribute("aria-expanded", "false");
      expect(hint).not.toHaveTextContent("Set the lineup and spend your training picks.");
      fireEvent.click(title);
      expect(hint).toHaveTextContent("Set the lineup and spend your training picks.");
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it("does not ask for data whose screens do not exist yet", async () => {
    const calls = native();
    show(gameState({ phase: "preseason", week: null }));
    await screen.findByText("Green Wave");
    expect(calls.count("training")).toBe(0);
    expect(calls.count("lineup")).toBe(0);
    expect(calls.count("schedule")).toBe(0);
    expect(screen.queryByText(/not found/)).toBeNull();
  });

  it("falls back to its own Home with the school's name", async () => {
    native();
    const empty: ScreenTable = { views: {}, phases: {} };
    show(gameState(), empty);
    expect(await screen.findByRole("heading", { name: "Tulane Green Wave" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Home" })).toHaveAttribute("aria-current", "page");
  });
});

describe("the screen an action opens", () => {
  // What each call after the action's own was, in order.
  const after = (calls: FakeNative["calls"], action: string) => calls.slice(calls.findIndex((c) => c.name === action) + 1).map((c) => c.name);

  it("asks for the weekly report as soon as the sim answers, once, ahead of the new week's reloads", async () => {
    const calls = native({ sim: gameState({ week: 4, next_day: 21 }), season_week_report: fails("not in this test") });
    show(gameState({ week: 3 }), table({ phaseActions: simWeek, weekReport: SeasonWeekReport }));
    await screen.findByText("Green Wave");
    fireEvent.click(screen.getByRole("button", { name: "Sim Week 3" }));
    expect(await screen.findByText("not in this test")).toBeInTheDocument();
    const next = after(calls.calls, "sim");
    expect(next[0]).toBe("season_week_report");
    expect(next.filter((n) => n === "season_week_report")).toHaveLength(1);
    expect(calls.calls.find((c) => c.name === "season_week_report")?.args).toEqual({ fromWeek: 3, toWeek: 3 });
    expect(next).toContain("roster");
  });

  it("sends the sim at once, taking the schedule before it from the shell, and holds the reloads until the report is in", async () => {
    let answer = () => {};
    const calls = native({
      sim: gameState({ week: 4, next_day: 21 }),
      season_week_report: () => new Promise((_, fail) => (answer = () => fail("not in this test"))),
    });
    show(gameState({ week: 3 }), table({ phaseActions: simWeek, weekReport: SeasonWeekReport }));
    await screen.findByText("Green Wave");
    await waitFor(() => expect(calls.count("schedule")).toBe(1));
    const before = calls.calls.length;
    fireEvent.click(screen.getByRole("button", { name: "Sim Week 3" }));
    expect(calls.calls.slice(before).map((c) => c.name)).toEqual(["sim"]);
    await waitFor(() => expect(after(calls.calls, "sim")).toEqual(["season_week_report"]));
    await act(() => new Promise((ok) => setTimeout(ok, 50)));
    expect(after(calls.calls, "sim")).toEqual(["season_week_report"]);
    act(() => answer());
    expect(await screen.findByText("not in this test")).toBeInTheDocument();
    await waitFor(() => expect(after(calls.calls, "sim")).toContain("roster"));
    expect(after(calls.calls, "sim")).toEqual(expect.arrayContaining(["take_unlocks", "standings", "schedule"]));
  });

  it("asks for the pregame as soon as Play Next Game answers, once, and a later game day asks anew", async () => {
    let id = 41;
    const calls = native({
      play_next_game: () => gameState({ game_day: { game_id: id, started: false } }),
      game_day: fails("no game in this test"),
    });
    const playNext: PhaseActionList = () => [{ label: "Play Next Game", opens: "game", run: () => api.playNextGame<GameState>() }];
    const { unmount } = show(gameState({ week: 3 }), table({ phaseActions: playNext, views: { game: GameDayScreen } }));
    await screen.findByText("Green Wave");
    fireEvent.click(screen.getByRole("button", { name: "Play Next Game" }));
    expect(await screen.findByText("No game today")).toBeInTheDocument();
    const next = after(calls.calls, "play_next_game");
    expect(next[0]).toBe("game_day");
    expect(next.filter((n) => n === "game_day")).toHaveLength(1);
    unmount();

    // A game day opened without the action takes no reply primed for another game.
    id = 42;
    show(gameState({ week: 3, game_day: { game_id: 42, started: false } }), table({ views: { game: GameDayScreen } }));
    expect(await screen.findByText("No game today")).toBeInTheDocument();
    expect(calls.count("game_day")).toBe(2);
  });
});
