import { fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import type { RecordsMeta } from "../historyTypes";
import { FullRanking } from "./FullRanking";
import type { LeaderRow, LeadersReply, StatBoard } from "./leaders";
import type { RatedPlayer } from "./ratings";
import { RatingsTable } from "./RatingsTable";
import { RecordsPanel } from "./RecordsPanel";
import { LeaderboardsScreen } from "./LeaderboardsScreen";
import type { ShellScreenProps } from "../../frame/shell/types";

const meta: RecordsMeta = {
  years: [2028, 2027],
  award_years: [2027],
  conferences: [{ id: 1, name: "Liberty Conference", abbrev: "LIB" }],
  programs: [{ id: 2, school: "Ridge" }],
};

const row = (rank: number, extra: Partial<LeaderRow> = {}): LeaderRow => ({
  rank, player_id: rank, name: `Player ${String(rank).padStart(2, "0")}`, program_id: rank % 2 === 0 ? 2 : 3,
  school: rank % 2 === 0 ? "Ridge" : "Vale", position: rank % 3 === 0 ? "SS" : "CF", years: "2027", pa: 100, outs: 0,
  value: 0.3, ...extra,
});
const board = (stat: string, title: string, rows: number, format = "avg"): StatBoard => ({
  stat, title, format, rows: Array.from({ length: rows }, (_, i) => row(i + 1)),
});
const reply: LeadersReply = {
  batting: [board("AVG", "Batting average", 12), board("HR", "HR", 3, "count"), board("SB", "Stolen bases", 0, "count")],
  pitching: [board("WAR", "Wins above replacement", 2, "dec1")],
};

afterEach(() => vi.restoreAllMocks());

describe("records panel", () => {
  it("lists ten rows a card in the record book and five in the leaderboards", async () => {
    vi.spyOn(api, "leaders").mockResolvedValue(reply);
    const { unmount } = render(<RecordsPanel meta={meta} programId={2} conferenceId={1} version={0} mode="records" />);
    const avg = await screen.findByRole("article", { name: "Batting average" });
    expect(within(avg).getAllByRole("listitem")).toHaveLength(10);
    expect(within(avg).getByText("Batting average")).toBeInTheDocument();
    // The board titled with its own key shows the key alone; the empty one has no qualifiers.
    const hr = screen.getByRole("article", { name: "HR" });
    expect(within(hr).getAllByText("HR")).toHaveLength(1);
    expect(within(screen.getByRole("article", { name: "Stolen bases" })).getByText("No qualifiers")).toBeInTheDocument();
    // Best seasons show the years; the user's rows are marked.
    expect(within(avg).getAllByText(/· 2027/).length).toBe(10);
    expect(within(avg).getAllByRole("listitem")[1]).toHaveClass("mine");
    unmount();

    render(<RecordsPanel meta={meta} programId={2} conferenceId={1} version={0} mode="leaderboards" />);
    const five = await screen.findByRole("article", { name: "Batting average" });
    expect(within(five).getAllByRole("listitem")).toHaveLength(5);
    expect(within(five).queryByText(/·/)).toBeNull();
    expect(api.leaders).toHaveBeenLastCalledWith({ kind: "season", year: 2028 }, { kind: "national" });
  });

  it("opens a board, carries the category to Pitching's WAR and calls nothing for Ratings", async () => {
    vi.spyOn(api, "leaders").mockResolvedValue(reply);
    const leaderboard = vi.spyOn(api, "leaderboard").mockImplementation(async (_span, _scope, stat, pitching) => ({
      batting: pitching ? [] : [board(stat, "Batting average", 30)],
      pitching: pitching ? [board(stat, "Wins above replacement", 4, "dec1")] : [],
    }));
    vi.spyOn(api, "playerRatings").mockResolvedValue([]);
    render(<RecordsPanel meta={meta} programId={2} conferenceId={1} version={0} mode="leaderboards" />);
    fireEvent.click(await screen.findByRole("button", { name: "Batting average: full ranking" }));
    expect(await screen.findByRole("region", { name: "Batting average" })).toBeInTheDocument();
    expect(leaderboard).toHaveBeenLastCalledWith({ kind: "season", year: 2028 }, { kind: "national" }, "AVG", false);

    fireEvent.click(screen.getByRole("button", { name: "Pitching" }));
    expect(await screen.findByRole("region", { name: "Wins above replacement" })).toBeInTheDocument();
    expect(leaderboard).toHaveBeenLastCalledWith({ kind: "season", year: 2028 }, { kind: "national" }, "WAR", true);
    expect(screen.getByRole("columnheader", { name: "IP" })).toBeInTheDocument();

    const calls = leaderboard.mock.calls.length + vi.mocked(api.leaders).mock.calls.length;
    fireEvent.click(screen.getByRole("button", { name: "Ratings" }));
    expect(await screen.findByText("No rostered players")).toBeInTheDocument();
    expect(screen.getByText("Current roster ratings")).toBeInTheDocument();
    expect(leaderboard.mock.calls.length + vi.mocked(api.leaders).mock.calls.length).toBe(calls);
    expect(screen.queryByRole("group", { name: "Season" })).toBeNull();
  });

  it("shows no games played in the record book without a year, and a retry after a failure", async () => {
    const { unmount } = render(<RecordsPanel meta={{ ...meta, years: [] }} programId={2} conferenceId={1} version={0} mode="records" />);
    expect(screen.getByText("No games played")).toBeInTheDocument();
    expect(screen.queryByRole("group", { name: "Span" })).toBeNull();
    unmount();

    const leaders = vi.spyOn(api, "leaders").mockRejectedValueOnce("database error: busy").mockResolvedValueOnce(reply);
    render(<RecordsPanel meta={meta} programId={2} conferenceId={1} version={0} mode="records" />);
    fireEvent.click(await screen.findByRole("button", { name: "Retry rankings" }));
    expect(await screen.findByRole("article", { name: "Batting average" })).toBeInTheDocument();
    expect(leaders).toHaveBeenCalledTimes(2);
  });
});

const pageText = () => screen.getByRole("group", { name: "Pages" }).textContent;

describe("leaderboards screen", () => {
  it.each([
    { when: "once the season has games, with the metadata's", w: 3, years: [2028, 2027], early: 1, year: 2028 },
    { when: "before the season's first game, after the metadata", w: 0, years: [2027], early: 0, year: 2027 },
  ])("asks for the national leaders $when, once", async ({ w, years, early, year }) => {
    let answerMeta: (reply: RecordsMeta) => void = () => {};
    vi.spyOn(api, "recordsMeta").mockReturnValue(new Promise((ok) => (answerMeta = ok)) as never);
    const leaders = vi.spyOn(api, "leaders").mockResolvedValue(reply);
    const props = {
      eyebrow: "", actions: null, version: 0, programId: 2, conference: "LIB", year: 2028, standing: { w, l: w },
    } as unknown as ShellScreenProps;
    render(<LeaderboardsScreen {...props} />);
    expect(leaders).toHaveBeenCalledTimes(early);
    answerMeta({ ...meta, years });
    await screen.findByRole("article", { name: "Batting average" });
    expect(leaders).toHaveBeenCalledTimes(1);
    expect(leaders).toHaveBeenCalledWith({ kind: "season", year }, { kind: "national" });
  });
});

describe("full ranking", () => {
  it("pages 51 rows as three pages of 25 and filters back to the first page", () => {
    render(<FullRanking board={board("AVG", "Batting average", 51)} pitching={false} showYears={false} programId={2} />);
    expect(screen.getAllByRole("row")).toHaveLength(26);
    fireEvent.click(screen.getByRole("button", { name: "Last page" }));
    expect(pageText()).toBe("Page 3 of 3");
    expect(screen.getAllByRole("row")).toHaveLength(2);
    expect(screen.getByRole("button", { name: "Next page" })).toBeDisabled();

    fireEvent.change(screen.getByPlaceholderText("Player, school, or year"), { target: { value: "vale" } });
    expect(pageText()).toBe("Page 1 of 2");
    expect(screen.getByRole("status")).toHaveTextContent("26 of 51");
    fireEvent.click(screen.getByRole("switch"));
    expect(screen.getByText("No matching entries")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Reset" }));
    expect(screen.queryByRole("status")).toBeNull();
    expect(pageText()).toBe("Page 1 of 3");
  });

  it("orders by player or school, narrows by listed position and shows IP for pitchers", () => {
    const rows = [row(1, { name: "Zed", school: "Alpha" }), row(2, { name: "Amy", school: "Zulu" }), row(3, { name: "Bo", school: "Alpha", position: "SS" })];
    render(<FullRanking board={{ stat: "ERA", title: "Earned run average", format: "era", rows }} pitching showYears programId={9} />);
    const names = () => screen.getAllByRole("row").slice(1).map((r) => within(r).getAllByRole("cell")[1]!.textContent);
    fireEvent.click(screen.getByRole("button", { name: "Player A–Z" }));
    expect(names()).toEqual(["Amy", "Bo", "Zed"]);
    fireEvent.click(screen.getByRole("button", { name: "School A–Z" }));
    expect(names()).toEqual(["Zed", "Bo", "Amy"]);
    fireEvent.click(within(screen.getByRole("group", { name: "Listed position" })).getByRole("button", { name: "SS" }));
    expect(names()).toEqual(["Bo"]);
    expect(screen.getByRole("columnheader", { name: "IP" })).toBeInTheDocument();
    expect(screen.getByRole("columnheader", { name: "Years" })).toBeInTheDocument();
    expect(screen.getAllByText("0.0").length).toBeGreaterThan(0);
  });

  it("says no qualifiers for an empty board", () => {
    render(<FullRanking board={board("SB", "Stolen bases", 0)} pitching={false} showYears={false} programId={2} />);
    expect(screen.getByText("No qualifiers")).toBeInTheDocument();
  });
});

describe("ratings table", () => {
  const player = (id: number, extra: Partial<RatedPlayer> = {}): RatedPlayer => ({
    id, first_name: "P", last_name: `L${id}`, position: "CF", class: "JR", bats: "R", throws: "R", hometown: "", home_state: "",
    potential: "B", ovr: 40 + (id % 40), ratings: [50, 50, 50, 50, 50, 50, 50, 50],
    program_id: id <= 51 ? 2 : 3, school: id <= 51 ? "Ridge" : "Vale", conference_id: id <= 51 ? 1 : 4, conference: id <= 51 ? "LIB" : "MAG",
    ...extra,
  });

  it("keeps the scope's players and shows row 51 alone on page 3 of 3", async () => {
    vi.spyOn(api, "playerRatings").mockResolvedValue([...Array.from({ length: 60 }, (_, i) => player(i + 1)), player(61, { position: "SP", ratings: [60, 61, 62, 63, 64] })]);
    render(<RatingsTable scope={{ kind: "conference", id: 1 }} programId={2} version={0} />);
    expect(await screen.findByText("51 players")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "25" }));
    fireEvent.click(screen.getByRole("button", { name: "Last page" }));
    expect(pageText()).toBe("Page 3 of 3");
    expect(screen.getAllByRole("row")).toHaveLength(2);
    expect(screen.getByRole("status")).toHaveTextContent("51–51 of 51");
    expect(screen.getAllByRole("row")[1]).toHaveClass("ratings-mine");

    fireEvent.change(screen.getByPlaceholderText("Player, school, or conference"), { target: { value: "nobody" } });
    expect(screen.getByText("No matching players")).toBeInTheDocument();
  });

  it("shows a pitcher's ratings and a dash in the hitting columns", async () => {
    vi.spyOn(api, "playerRatings").mockResolvedValue([player(61, { position: "SP", ratings: [60, 61, 62, 63, 64] })]);
    render(<RatingsTable scope={{ kind: "national" }} programId={2} version={0} />);
    const cells = within((await screen.findAllByRole("row"))[1]!).getAllByRole("cell");
    expect(cells.slice(6, 14).every((c) => c.textContent === "—")).toBe(true);
    expect(cells.slice(14).map((c) => c.textContent)).toEqual(["60", "61", "62", "63", "64"]);
  });
});
