import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { ShellScreenProps } from "../frame/shell/types";
import type { HometownPlayer, HometownReply } from "../hometown/hometownTypes";
import { ConferenceHistoryTable } from "./conference/ConferenceHistoryTable";
import { HistoryScreen } from "./HistoryScreen";
import type { ConferenceYear, LedgerRow, SeasonStanding, TimelineYear } from "./historyReplies";
import type { RecordsMeta } from "./historyTypes";

const meta: RecordsMeta = {
  years: [2028, 2027],
  award_years: [2028, 2027],
  conferences: [
    { id: 1, name: "Liberty Conference", abbrev: "LIB" },
    { id: 3, name: "Magnolia Conference", abbrev: "MAG" },
  ],
  programs: [
    { id: 7, school: "Tulane" },
    { id: 9, school: "Rice" },
  ],
};

const props = {
  programId: 7, school: "Tulane", conference: "MAG", eyebrow: "2029", actions: null, version: 0, colors: null,
} as unknown as ShellScreenProps;

const standing = (program_id: number, school: string, over: Partial<SeasonStanding> = {}): SeasonStanding => ({
  program_id, school, conference: "MAG", w: 45, l: 18, conf_w: 21, conf_l: 9, rpi_rank: 1, finish: "champion", ...over,
});

const timeline: TimelineYear[] = [
  { year: 2028, champion: standing(7, "Tulane"), runner_up: standing(9, "Rice", { finish: "finals" }), final_series: "2-1", rpi_top: null, awards: [] },
  { year: 2027, champion: standing(9, "Rice"), runner_up: null, final_series: "2-0", rpi_top: standing(7, "Tulane"), awards: [] },
];

afterEach(() => vi.restoreAllMocks());

const viewButton = (name: string) => within(screen.getByRole("group", { name: "History view" })).getByRole("button", { name });

describe("History screen", () => {
  it("retries a failed records load and opens on the Timeline", async () => {
    const loadMeta = vi.spyOn(api, "recordsMeta").mockRejectedValueOnce("database error: busy").mockResolvedValue(meta);
    vi.spyOn(api, "historyTimeline").mockResolvedValue(timeline);
    render(<HistoryScreen {...props} />);
    expect(await screen.findByText("database error: busy")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Retry" }));
    expect(await screen.findByText("Champion")).toBeInTheDocument();
    expect(loadMeta).toHaveBeenCalledTimes(2);
    expect(viewButton("Timeline")).toHaveAttribute("aria-pressed", "true");
    expect(within(screen.getByRole("group", { name: "History view" })).getAllByRole("button").map((b) => b.textContent)).toEqual([
      "Timeline", "League", "Program History", "Hometowns", "Rushmore", "Record Book", "Awards",
    ]);
  });

  it("shows only the empty state before the first season closes", async () => {
    vi.spyOn(api, "recordsMeta").mockResolvedValue({ ...meta, years: [], award_years: [] });
    vi.spyOn(api, "historyTimeline").mockResolvedValue([]);
    vi.spyOn(api, "programLedger").mockResolvedValue([]);
    render(<HistoryScreen {...props} />);
    expect(await screen.findByText("No completed seasons")).toBeInTheDocument();
    expect(screen.queryByRole("group", { name: "Champions scope" })).toBeNull();
    await userEvent.click(viewButton("League"));
    expect(await screen.findByText("No completed seasons")).toBeInTheDocument();
    expect(screen.queryByRole("searchbox")).toBeNull();
  });

  it("marks the user's title years and loads the timeline afresh on every visit", async () => {
    vi.spyOn(api, "recordsMeta").mockResolvedValue(meta);
    const load = vi.spyOn(api, "historyTimeline").mockResolvedValue(timeline);
    vi.spyOn(api, "programLedger").mockResolvedValue([]);
    const { container } = render(<HistoryScreen {...props} />);
    await screen.findByText("2-1");
    const rows = container.querySelectorAll("tbody tr");
    expect(rows[0]).toHaveClass("title-year");
    expect(rows[1]).not.toHaveClass("title-year");
    expect(container.querySelectorAll(".history-mine")).toHaveLength(2);
    expect(screen.getByText("Your titles").parentElement).toHaveTextContent("Your titles1");
    await userEvent.click(viewButton("League"));
    await userEvent.click(viewButton("Timeline"));
    await screen.findByText("2-1");
    expect(load).toHaveBeenCalledTimes(2);
  });

  it("sends the timeline's read with the metadata's, once, and every other view's only when it opens", async () => {
    let answerMeta: (reply: RecordsMeta) => void = () => {};
    vi.spyOn(api, "recordsMeta").mockReturnValue(new Promise((ok) => (answerMeta = ok)) as never);
    const load = vi.spyOn(api, "historyTimeline").mockResolvedValue(timeline);
    const views = [
      ["League", vi.spyOn(api, "programLedger").mockResolvedValue([])],
      ["Program History", vi.spyOn(api, "programHistory").mockResolvedValue([])],
      ["Hometowns", vi.spyOn(api, "hometownMap").mockResolvedValue({ campus: { city: "New Orleans", state: "LA", lat: 29.95, lon: -90.07 }, players: [] })],
      ["Rushmore", vi.spyOn(api, "rushmore").mockReturnValue(new Promise(() => {}) as never)],
      ["Awards", vi.spyOn(api, "awards").mockReturnValue(new Promise(() => {}) as never)],
    ] as const;
    render(<HistoryScreen {...props} />);
    expect(load).toHaveBeenCalledTimes(1);
    answerMeta(meta);
    await screen.findByText("2-1");
    expect(load).toHaveBeenCalledTimes(1);
    for (const [, read] of views) expect(read).not.toHaveBeenCalled();
    for (const [name, read] of views) {
      await userEvent.click(viewButton(name));
      await waitFor(() => expect(read).toHaveBeenCalled());
    }
  });

  it("switches the timeline to the user's conference honour roll", async () => {
    vi.spyOn(api, "recordsMeta").mockResolvedValue(meta);
    vi.spyOn(api, "historyTimeline").mockResolvedValue(timeline);
    const history = vi.spyOn(api, "conferenceHistory").mockResolvedValue([]);
    render(<HistoryScreen {...props} />);
    await userEvent.click(await screen.findByRole("button", { name: "Conference" }));
    expect(await screen.findByText("No completed seasons")).toBeInTheDocument();
    expect(history).toHaveBeenCalledWith(3);
    expect(screen.getByText("Conference page")).toBeInTheDocument();
  });

  it("filters the league ledger and keeps the user's program selected", async () => {
    const row = (program_id: number, school: string, conference: string): LedgerRow => ({
      program_id, school, conference, seasons: 1, w: 30, l: 20, titles: 0, finals: 0, omaha: 0, tourneys: 1,
      conf_titles: 0, conf_tourneys: 0, best: "regional", best_year: 2027, last_title: null, prestige: 60, prestige_start: 58,
    });
    vi.spyOn(api, "recordsMeta").mockResolvedValue(meta);
    vi.spyOn(api, "historyTimeline").mockResolvedValue(timeline);
    vi.spyOn(api, "programLedger").mockResolvedValue([row(7, "Tulane", "MAG"), row(9, "Rice", "LIB")]);
    const { container } = render(<HistoryScreen {...props} />);
    await userEvent.click(await screen.findByRole("button", { name: "League" }));
    expect(await screen.findByText("2 programs · 1 season")).toBeInTheDocument();
    expect(container.querySelector("tr.selected")).toHaveTextContent("Tulane");
    await userEvent.type(screen.getByRole("searchbox", { name: "School" }), "  RI");
    expect(screen.getByText("1 programs · 1 season")).toBeInTheDocument();
    await userEvent.type(screen.getByRole("searchbox", { name: "School" }), "x");
    expect(screen.getByText("No matching programs")).toBeInTheDocument();
  });

  it("narrows the hometowns to a span of seasons", async () => {
    const player = (id: number, last_year: number | null, current: boolean): HometownPlayer => ({
      id, first_name: "P", last_name: `N${id}`, position: "SS", hometown: "Austin", home_state: "TX",
      lat: 30.27, lon: -97.74, miles: 150, first_year: 2020, last_year, current,
    });
    const reply: HometownReply = {
      campus: { city: "New Orleans", state: "LA", lat: 29.95, lon: -90.07 },
      players: [player(1, 2020, false), player(2, 2026, false), player(3, null, true)],
    };
    vi.spyOn(api, "recordsMeta").mockResolvedValue(meta);
    vi.spyOn(api, "historyTimeline").mockResolvedValue(timeline);
    const load = vi.spyOn(api, "hometownMap").mockResolvedValue(reply);
    render(<HistoryScreen {...props} />);
    await userEvent.click(await screen.findByRole("button", { name: "Hometowns" }));
    const players = () => screen.getByText("Players").parentElement!.querySelector(".value")!.textContent;
    await screen.findByText("Players");
    expect(load).toHaveBeenCalledWith(7);
    expect(players()).toBe("3");
    await userEvent.click(screen.getByRole("button", { name: "Last 5" }));
    expect(players()).toBe("2");
    await userEvent.click(screen.getByRole("button", { name: "Roster" }));
    expect(players()).toBe("1");
  });
});

describe("conference honour roll", () => {
  const years: ConferenceYear[] = [
    { year: 2028, regular: standing(7, "Tulane"), tournament: null, bids: 0, deepest: null },
    { year: 2027, regular: null, tournament: standing(9, "Rice"), bids: 3, deepest: standing(9, "Rice", { finish: "cws" }) },
  ];

  it("shows its summary tiles, the missing champions and the years without bids", async () => {
    vi.spyOn(api, "conferenceHistory").mockResolvedValue(years);
    const { container } = render(<ConferenceHistoryTable conferenceId={3} programId={7} version={0} summary />);
    expect(await screen.findByText("No bids")).toBeInTheDocument();
    expect(screen.getByText("21-9 in conference")).toBeInTheDocument();
    const rows = container.querySelectorAll("tbody tr");
    expect(rows[0]!.querySelectorAll("td")[2]).toHaveTextContent("—");
    expect(rows[1]!.querySelectorAll("td")[1]).toHaveTextContent("—");
    expect(rows[0]!.querySelector(".history-mine")).toHaveTextContent("Tulane");
    const tile = (label: string) => screen.getByText(label).parentElement!.querySelector(".value")!.textContent;
    expect([tile("Seasons"), tile("National bids"), tile("National titles")]).toEqual(["2", "3", "0"]);
  });

  it("retries only its own load", async () => {
    const load = vi.spyOn(api, "conferenceHistory").mockRejectedValueOnce("no such conference").mockResolvedValue(years);
    render(<ConferenceHistoryTable conferenceId={3} programId={7} version={0} />);
    await userEvent.click(await screen.findByRole("button", { name: "Retry" }));
    expect(await screen.findByText("No bids")).toBeInTheDocument();
    expect(screen.queryByText("National bids")).toBeNull();
    expect(load).toHaveBeenCalledTimes(2);
  });
});

describe("History screen reloads", () => {
  it("keeps the open view and its controls when the save changes", async () => {
    vi.spyOn(api, "recordsMeta").mockResolvedValue(meta);
    const timelineLoad = vi.spyOn(api, "historyTimeline").mockResolvedValue(timeline);
    const history = vi.spyOn(api, "conferenceHistory").mockResolvedValue([]);
    const { rerender } = render(<HistoryScreen {...props} />);
    await userEvent.click(await screen.findByRole("button", { name: "Conference" }));
    await screen.findByText("No completed seasons");
    rerender(<HistoryScreen {...props} version={1} />);
    await vi.waitFor(() => expect(history).toHaveBeenCalledTimes(2));
    expect(timelineLoad).toHaveBeenCalledTimes(2);
    expect(screen.getByRole("button", { name: "Conference" })).toHaveAttribute("aria-pressed", "true");
  });

  it("keeps the shown reply when a reload fails, with the error and a retry of that load alone", async () => {
    vi.spyOn(api, "recordsMeta").mockResolvedValue(meta);
    const timelineLoad = vi.spyOn(api, "historyTimeline").mockResolvedValueOnce(timeline).mockRejectedValueOnce("database error: locked").mockResolvedValue(timeline);
    const { rerender } = render(<HistoryScreen {...props} />);
    await screen.findByText("2-1");
    rerender(<HistoryScreen {...props} version={1} />);
    expect(await screen.findByText("database error: locked")).toBeInTheDocument();
    expect(screen.getByText("2-1")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Retry" }));
    await vi.waitFor(() => expect(screen.queryByText("database error: locked")).toBeNull());
    expect(timelineLoad).toHaveBeenCalledTimes(3);
    expect(api.recordsMeta).toHaveBeenCalledTimes(2);
  });
});
