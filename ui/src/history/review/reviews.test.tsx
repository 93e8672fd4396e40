import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import { applyNaming } from "../../format/naming";
import type { ShellScreenProps } from "../../frame/shell/types";
import type { TeamStatsReply } from "../../stats/teamStats";
import { season } from "../testSeasons";
import { NationalReview } from "./NationalReview";
import { TeamReview, type TeamRankRow } from "./TeamReview";

const props = { year: 2027, programId: 1, eyebrow: "2027 · Season Review", actions: null, version: 0, colors: null } as unknown as ShellScreenProps;

const rows = [
  season({ program_id: 3, school: "Far College", finish: "finals", rpi_rank: 2, prestige_before: 60, prestige_after: 64 }),
  season({ program_id: 1, school: "Old State", finish: "regional", rpi_rank: 20, conference: "MAG" }),
  season({ program_id: 2, school: "New Tech", finish: "champion", rpi_rank: 5, w: 48, l: 15, conference: "SUN" }),
  season({ program_id: 4, school: "Bay", finish: "none", rpi_rank: null, conference: "SUN", prestige_before: 40, prestige_after: 37 }),
];

beforeEach(() => {
  vi.spyOn(api, "rushmoreCarvings").mockResolvedValue([] as never);
});
afterEach(() => vi.restoreAllMocks());

const tableSchools = () =>
  [...document.querySelectorAll(".national-table tbody tr")].map((r) => r.querySelector("td")?.textContent);

describe("national review", () => {
  it("crowns the champion, lists the Omaha field and the movers, and sorts the table by finish", async () => {
    vi.spyOn(api, "seasonReview").mockResolvedValue(rows as never);
    render(<NationalReview {...props} />);
    const banner = (await screen.findByText("2027 National Champion")).closest(".champion-banner") as HTMLElement;
    expect(within(banner).getByText("New Tech")).toBeInTheDocument();
    expect(within(banner).getByText("48-15")).toBeInTheDocument();
    const field = screen.getByText("Championship Series field").parentElement as HTMLElement;
    expect([...field.querySelectorAll("li")].map((li) => li.textContent)).toEqual(["New TechChampion", "Far CollegeRunner-up"]);
    const gains = screen.getByText("Biggest prestige gains").parentElement as HTMLElement;
    expect(within(gains).getAllByRole("listitem").map((li) => li.firstChild?.textContent)).toEqual(["Far College", "New Tech", "Old State"]);
    expect(within(screen.getByText("Biggest prestige drops").parentElement as HTMLElement).getByText("Bay")).toBeInTheDocument();
    expect(tableSchools()).toEqual(["New Tech", "Far College", "Old State", "Bay"]);
    expect(document.querySelector(".national-table tr[aria-selected='true']")).toHaveTextContent("Old State");
    expect(screen.getByText("4 of 4 schools")).toBeInTheDocument();
  });

  it("filters by school and clears every filter at once", async () => {
    vi.spyOn(api, "seasonReview").mockResolvedValue(rows as never);
    render(<NationalReview {...props} />);
    await screen.findByText("4 of 4 schools");
    expect(screen.queryByRole("button", { name: "Clear filters" })).not.toBeInTheDocument();
    fireEvent.change(screen.getByLabelText("Find a school"), { target: { value: "zzz" } });
    expect(screen.getByText("No schools match")).toBeInTheDocument();
    fireEvent.change(screen.getByLabelText("Find a school"), { target: { value: " E " } });
    expect(screen.getByText("3 of 4 schools")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Clear filters" }));
    expect(screen.getByText("4 of 4 schools")).toBeInTheDocument();
  });

  it("names the finish choices in the open save's terms", async () => {
    vi.spyOn(api, "seasonReview").mockResolvedValue(rows as never);
    applyNaming({ series_trip: "Classic", playoff: "Big Dance" });
    try {
      render(<NationalReview {...props} />);
      fireEvent.click(await screen.findByRole("button", { name: "All finishes" }));
      expect(screen.getByRole("option", { name: "Classic teams" })).toBeInTheDocument();
      expect(screen.getByRole("option", { name: "Big Dance" })).toBeInTheDocument();
      expect(screen.getByText("Classic field")).toBeInTheDocument();
    } finally {
      applyNaming(null);
    }
  });

  it("draws the top of a long table with its first frame and the rest on the next", async () => {
    const many = Array.from({ length: 60 }, (_, i) => season({ program_id: 10 + i, school: `School ${i}`, finish: "none" }));
    vi.spyOn(api, "seasonReview").mockResolvedValue(many as never);
    const frames: FrameRequestCallback[] = [];
    vi.spyOn(window, "requestAnimationFrame").mockImplementation((frame) => frames.push(frame));
    render(<NationalReview {...props} />);
    await screen.findByText("60 of 60 schools");
    expect(tableSchools()).toHaveLength(40);
    act(() => frames.splice(0).forEach((frame) => frame(0)));
    await waitFor(() => expect(tableSchools()).toHaveLength(60));
  });

  it("leaves the banner out without a champion, and shows a failed load without the placeholder", async () => {
    const review = vi.spyOn(api, "seasonReview").mockResolvedValue(rows.filter((r) => r.finish !== "champion") as never);
    const { unmount } = render(<NationalReview {...props} />);
    await screen.findByText("3 of 3 schools");
    expect(screen.queryByText("National champion")).not.toBeInTheDocument();
    unmount();
    review.mockRejectedValue("no open save");
    render(<NationalReview {...props} />);
    expect(await screen.findByText("no open save")).toBeInTheDocument();
    expect(screen.queryByLabelText("Loading")).not.toBeInTheDocument();
  });
});

const rank = (key: string, group: TeamRankRow["group"], value: number, national: number | null): TeamRankRow => ({
  key, group, label: key.toUpperCase(), title: key, kind: "per", value, league: 5.1, national, teams: 12, conference: 2, conference_teams: 6,
});

const stats: TeamStatsReply = {
  batting: [
    { player_id: 10, name: "Sam Hale", position: "SS", war: 3.21, h: 70, ab: 200, hr: 12, rbi: 50 } as never,
    { player_id: 11, name: "Lee Moss", position: "C", war: 0.03, h: 0, ab: 0, hr: 0, rbi: 0 } as never,
  ],
  pitching: [
    { player_id: 20, name: "Ace Dunn", position: "SP", war: 2.5, er: 30, outs: 270, so: 99 } as never,
    { player_id: 21, name: "Rex Pike", position: "RP", war: -0.4, er: 0, outs: 2, so: 1 } as never,
    { player_id: 22, name: "Max Nobody", position: "RP", war: -1.2, er: 3, outs: 0, so: 0 } as never,
  ],
  fielding: [],
};

function mountTeam(over: { finish?: string; goal?: { kind: string; rpi: number }; rpi?: number | null; stats?: TeamStatsReply } = {}) {
  vi.spyOn(api, "seasonReview").mockResolvedValue(rows as never);
  vi.spyOn(api, "evaluation").mockResolvedValue({
    goal: over.goal ?? { kind: "tournament", rpi: 64 }, finish: over.finish ?? "regional", rpi: over.rpi === undefined ? 20 : over.rpi,
  } as never);
  vi.spyOn(api, "teamStats").mockResolvedValue((over.stats ?? stats) as never);
  vi.spyOn(api, "teamRanks").mockResolvedValue([rank("rpg", "batting", 6.456, 1), rank("ra", "pitching", 5.5, 11)] as never);
  vi.spyOn(api, "roster").mockResolvedValue({ program: { school: "Old State", colors: { primary: "#000", secondary: "#fff" } }, players: [] } as never);
  render(<TeamReview {...props} />);
}

describe("team review", () => {
  it("shows the finish, a met mandate, the prestige and the rank tiles", async () => {
    mountTeam();
    const hero = (await screen.findByText("2027 season")).closest(".team-hero") as HTMLElement;
    expect(within(hero).getByRole("heading")).toHaveTextContent("Regional");
    expect(hero).toHaveTextContent("30-20 · 12-8 in MAG (3rd) · RPI 20");
    expect(within(hero).getByText("Met")).toHaveClass("good");
    expect(within(hero).getByText("Make the National Tournament")).toBeInTheDocument();
    const runs = screen.getByText("Runs / game").closest(".stat") as HTMLElement;
    expect(runs).toHaveTextContent("6.46");
    expect(within(runs).getByText("1st of 12")).toHaveClass("good");
    expect(within(screen.getByText("Allowed / game").closest(".stat") as HTMLElement).getByText("11th of 12")).toHaveClass("bad");
  });

  it("misses an RPI mandate without an RPI rank", async () => {
    mountTeam({ goal: { kind: "rpi", rpi: 25 }, rpi: null });
    expect(await screen.findByText("Missed")).toHaveClass("bad");
    expect(screen.getByText("Finish in the RPI top 25")).toBeInTheDocument();
  });

  it("lists the best players by WAR with their lines", async () => {
    mountTeam();
    const cards = (await screen.findByText("Standouts")).closest("section")!.querySelectorAll(".standout");
    expect(cards).toHaveLength(5);
    const text = [...cards].map((c) => c.textContent);
    expect(text[0]).toContain("Sam Hale");
    expect(text[0]).toContain(".350 · 12 HR · 50 RBI");
    expect(text[1]).toContain("3.00 ERA · 99 SO · 90.0 IP");
    expect(text[2]).toContain("0.0 WAR");
    expect(text[2]).toContain("--- · 0 HR · 0 RBI");
    expect(text[3]).toContain("0.00 ERA · 1 SO · 0.2 IP");
    expect(text[4]).toContain("--- ERA · 0 SO · 0.0 IP");
  });

  it("stops after the tiles when no game was played", async () => {
    mountTeam({ stats: { batting: [], pitching: [], fielding: [] } });
    expect(await screen.findByText("No games played")).toBeInTheDocument();
    expect(screen.queryByText("Standouts")).not.toBeInTheDocument();
    expect(screen.getByText("Record")).toBeInTheDocument();
  });

  it("shows only the error of a failed call", async () => {
    vi.spyOn(api, "seasonReview").mockResolvedValue(rows as never);
    vi.spyOn(api, "evaluation").mockRejectedValue("no coach");
    vi.spyOn(api, "teamStats").mockResolvedValue(stats as never);
    vi.spyOn(api, "teamRanks").mockResolvedValue([] as never);
    vi.spyOn(api, "roster").mockResolvedValue({ program: {}, players: [] } as never);
    render(<TeamReview {...props} />);
    expect(await screen.findByText("no coach")).toBeInTheDocument();
    expect(screen.queryByText("2027 season")).not.toBeInTheDocument();
  });
});
