import { render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import { applyNaming } from "../format/naming";
import type { ShellScreenProps } from "../frame/shell/types";
import { conference, line } from "./fixtures";
import { RankingsScreen } from "./RankingsScreen";
import { StandingsScreen } from "./StandingsScreen";
import type { ConferenceStandings, OddsRow, PollRow } from "./types";

afterEach(() => vi.restoreAllMocks());

const props = { eyebrow: "2027 · Regular Season", eyebrowBase: "2027 · Regular Season", actions: null, version: 0, programId: 3, conference: "SEC" } as unknown as ShellScreenProps;

const nine = conference(
  "SEC",
  Array.from({ length: 9 }, (_, i) => line(i + 1, `School ${i + 1}`, { conf_w: 9 - i, conf_l: i, rpi_rank: i + 1, berth: i === 0 ? "clinched" : i === 8 ? "out" : "alive" })),
  { berths: 4 },
);

function mockSchedule() {
  vi.spyOn(api, "schedule").mockResolvedValue([]);
}

describe("the standings screens with the shell's standings", () => {
  it.each([
    ["Standings", StandingsScreen],
    ["Rankings", RankingsScreen],
  ] as const)("%s draws the shell's standings of this state at once and still asks for the odds", async (_, Screen) => {
    mockSchedule();
    vi.spyOn(api, "preseasonPoll").mockResolvedValue([]);
    const standings = vi.spyOn(api, "standings");
    const odds = vi.spyOn(api, "standingsOdds").mockResolvedValue(null);
    const shell = [nine] as unknown as ShellScreenProps["currentStandings"];
    render(<Screen {...props} currentStandings={shell} />);
    expect(screen.getAllByText("School 2").length).toBeGreaterThan(0);
    await waitFor(() => expect(odds).toHaveBeenCalled());
    expect(standings).not.toHaveBeenCalled();
  });
});

describe("StandingsScreen", () => {
  it("marks the tournament cut and the user's line, and shows odds as they arrive", async () => {
    mockSchedule();
    let answer: (rows: OddsRow[]) => void = () => undefined;
    vi.spyOn(api, "standings").mockResolvedValue([nine]);
    vi.spyOn(api, "standingsOdds").mockReturnValue(new Promise((ok) => (answer = ok as never)));
    const { container } = render(<StandingsScreen {...props} />);
    await screen.findByText("Top 4 to the tournament");
    const rows = container.querySelectorAll(".standings-table tbody tr");
    expect(rows[3]!.classList.contains("cut-line")).toBe(true);
    expect(rows[2]!.classList.contains("mine")).toBe(true);
    expect(rows[8]!.classList.contains("out")).toBe(true);
    expect(within(rows[0] as HTMLElement).getByTitle("Clinched a tournament berth")).toBeTruthy();
    // Loading odds show dots in all three columns.
    expect(within(rows[0] as HTMLElement).getAllByText("·")).toHaveLength(3);
    answer([{ program_id: 1, now: { conf_title: 0.6, field: 1, cws: 0.2 }, opening: { conf_title: 0.5, field: 0.9, cws: 0.25 } }]);
    await within(rows[0] as HTMLElement).findByText("60%");
    // The detail panel shows the user's line with no odds row of its own.
    expect(screen.queryByText("Opening Day")).toBeNull();
    expect(screen.getByText("3rd in the SEC")).toBeTruthy();
  });

  it("leaves the odds out when the season has none", async () => {
    mockSchedule();
    vi.spyOn(api, "standings").mockResolvedValue([nine]);
    const odds = vi.spyOn(api, "standingsOdds").mockResolvedValue(null);
    const { container } = render(<StandingsScreen {...props} />);
    await screen.findByText("Top 4 to the tournament");
    await waitFor(() => expect(odds).toHaveBeenCalled());
    await waitFor(() => expect(container.querySelector("th[title='Makes the National Tournament']")).toBeNull());
    expect(screen.queryByText("Odds")).toBeNull();
    expect(await screen.findByText("No games played")).toBeTruthy();
    expect(screen.getByText("Conference play complete")).toBeTruthy();
  });

  it.each<[string, ConferenceStandings, string[], string[]]>([
    ["a full-field conference", conference("SEC", [1, 2, 3, 4].map((n) => line(n, `S${n}`)), { berths: 4 }), [], []],
    ["a tier moving two up", conference("SEC", [1, 2, 3, 4, 5].map((n) => line(n, `S${n}`)), { tier: 1, up: 2, down: 0 }), ["Top 2 up"], ["1", "2"]],
  ])("draws the lines of %s", async (_, conf, legends, green) => {
    mockSchedule();
    vi.spyOn(api, "standings").mockResolvedValue([conf]);
    vi.spyOn(api, "standingsOdds").mockResolvedValue([]);
    const { container } = render(<StandingsScreen {...props} />);
    await waitFor(() => expect(container.querySelectorAll(".standings-table tbody tr")).toHaveLength(conf.rows.length));
    expect(screen.queryByText(/to the tournament/)).toBeNull();
    expect(screen.queryByText(/down$/)).toBeNull();
    for (const text of legends) expect(screen.getByText(text)).toBeTruthy();
    expect(container.querySelector("tr.cut-line")).toBeNull();
    expect([...container.querySelectorAll(".standings-table td .good.num")].map((el) => el.textContent)).toEqual(green);
  });

  it("keeps the table and shows the error when the odds fail", async () => {
    mockSchedule();
    vi.spyOn(api, "standings").mockResolvedValue([nine]);
    vi.spyOn(api, "standingsOdds").mockRejectedValue("database is locked");
    render(<StandingsScreen {...props} />);
    expect(await screen.findByText("database is locked")).toBeTruthy();
    expect(screen.getByText("School 1")).toBeTruthy();
  });
});

const poll: PollRow[] = Array.from({ length: 30 }, (_, i) => ({
  rank: i + 1,
  program_id: i + 1,
  school: `School ${i + 1}`,
  conference: "SEC",
  prestige: 50,
  power: 60 - i / 2,
  units: [60, 55, 50, 45],
  last: null,
}));

describe("RankingsScreen", () => {
  it("opens on the preseason poll before any game and tells the RPI views are empty", async () => {
    vi.spyOn(api, "standings").mockResolvedValue([nine].map((c) => ({ ...c, rows: c.rows.map((r) => ({ ...r, rpi_rank: null })) })));
    vi.spyOn(api, "standingsOdds").mockResolvedValue([]);
    vi.spyOn(api, "preseasonPoll").mockResolvedValue(poll);
    const { container } = render(<RankingsScreen {...props} />);
    await screen.findByText("Preseason Top 25");
    await waitFor(() => expect(container.querySelectorAll(".dt tbody tr")).toHaveLength(25));
  });

  it("opens on the RPI top 25 without a poll and keeps every rank of 25 or better", async () => {
    const ranks = [1, 2, 2, 5, 25, 26, null];
    vi.spyOn(api, "standings").mockResolvedValue([conference("SEC", ranks.map((r, i) => line(i + 1, `S${i + 1}`, { rpi_rank: r })))]);
    vi.spyOn(api, "standingsOdds").mockResolvedValue(null);
    vi.spyOn(api, "preseasonPoll").mockResolvedValue([]);
    vi.spyOn(api, "schedule").mockResolvedValue([]);
    const { container } = render(<RankingsScreen {...props} />);
    await screen.findByText("RPI Top 25");
    await waitFor(() => expect(container.querySelectorAll(".dt tbody tr")).toHaveLength(5));
    expect(container.querySelector("th[title='Makes the National Tournament']")).toBeNull();
    expect(screen.queryByText("Preseason Top 25")).toBeNull();
  });

  it("shows the empty state on the RPI view when no game has a rank", async () => {
    vi.spyOn(api, "standings").mockResolvedValue([conference("SEC", [line(1, "S1")])]);
    vi.spyOn(api, "standingsOdds").mockResolvedValue([]);
    vi.spyOn(api, "preseasonPoll").mockResolvedValue([]);
    render(<RankingsScreen {...props} />);
    expect(await screen.findByText("Rankings available once games are played")).toBeTruthy();
  });
});

describe("odds labels", () => {
  afterEach(() => applyNaming(null));

  it("use the universe's names on Standings, its detail and Rankings", async () => {
    applyNaming({ playoff: "Grand Tournament", series: "Diamond Series", series_trip: "Final Eight" });
    mockSchedule();
    const odds: OddsRow[] = [{ program_id: 3, now: { conf_title: 0.2, field: 0.7, cws: 0.1 }, opening: null }];
    vi.spyOn(api, "standings").mockResolvedValue([nine]);
    vi.spyOn(api, "standingsOdds").mockResolvedValue(odds);
    vi.spyOn(api, "preseasonPoll").mockResolvedValue([]);
    const standings = render(<StandingsScreen {...props} />);
    await screen.findByText("70%", { selector: ".detail *" });
    const detail = standings.container.querySelector(".detail") as HTMLElement;
    expect(within(detail).getByText("Grand Tournament")).toBeTruthy();
    expect(within(detail).getByText("Final Eight")).toBeTruthy();
    const heads = () => [...document.querySelectorAll("th")].map((th) => `${th.textContent} ${th.getAttribute("title") ?? ""}`).join(" | ");
    expect(heads()).toContain("Final Eight Reaches the Diamond Series");
    expect(heads()).toContain("Makes the Grand Tournament");
    expect(document.body.textContent).not.toMatch(/NCAA|Omaha/);
    standings.unmount();

    render(<RankingsScreen {...props} />);
    await screen.findByText("RPI Top 25");
    await waitFor(() => expect(heads()).toContain("Final Eight Reaches the Diamond Series"));
    expect(document.body.textContent).not.toMatch(/NCAA|Omaha/);
  });
});
