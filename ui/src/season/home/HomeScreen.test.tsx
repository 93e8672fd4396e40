import { render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import { SchoolDirectory } from "../../frame/school";
import type { ScheduleRow, StandingGroup } from "../../frame/shell/types";
import { GamePreviewProvider } from "../preview/GamePreview";
import { HomeScreen } from "./HomeScreen";
import type { TeamRank } from "./homeExtras";

afterEach(() => vi.restoreAllMocks());

const colors = { primary: "#123456", secondary: "#ffffff" };
const schools = [
  { id: 1, school: "Ours U", colors },
  { id: 2, school: "Theirs St", colors },
];
const starter = (player_id: number) => ({
  player_id,
  first_name: "Sam",
  last_name: `Arm${player_id}`,
  hometown: "Town",
  home_state: "TX",
  class: "JR",
  throws: "R",
  w: 1,
  l: 0,
  outs: 0,
  er: 0,
});
const week = {
  games: [
    { game_id: 50, day: 30, week: 5, weekday: "Fri", stage: "regular", home: true, conference: true, opponent_id: 2, ours: starter(10), theirs: starter(20) },
  ],
  rpi: [],
};
const played = (id: number, home: boolean, runs: [number, number]): ScheduleRow => ({
  id,
  day: id,
  week: 1,
  weekday: "Sat",
  stage: "regular",
  home,
  conference: false,
  opponent_id: 9,
  opponent: "Other",
  runs_for: runs[0],
  runs_against: runs[1],
  managed: false,
  rival: false,
});
const ranks = (value: number, national: number): TeamRank[] => [
  { key: "avg", label: "AVG", title: "Batting average", kind: "rate", value, national, teams: 8 },
  { key: "era", label: "ERA", title: "Earned run average", kind: "per", value: 3.5, national: 2, teams: 8 },
];
const mandate = { goal: { kind: "rpi", rpi: 25 }, rpi: 12, pace: "ahead", status: "hot_seat", security: 41, firing: true, grace: 0, seasons: 3 };

// The shell's standings, handed to Home.
const groups: StandingGroup[] = [
  {
    conference_id: 1,
    name: "Test Conference",
    abbrev: "TC",
    rows: [
      { program_id: 1, school: "Ours U", w: 2, l: 1, conf_w: 0, conf_l: 0, rpi_rank: 12 },
      { program_id: 2, school: "Theirs St", w: 1, l: 2, conf_w: 0, conf_l: 0, rpi_rank: 30 },
    ],
  },
];

function mockCommon(schedule: Record<number, ScheduleRow[] | Error>) {
  vi.spyOn(api, "schedule").mockImplementation(((id: number) => {
    const reply = schedule[id];
    return reply instanceof Error ? Promise.reject(reply.message) : Promise.resolve(reply);
  }) as never);
  vi.spyOn(api, "homeWeek").mockResolvedValue(week as never);
  vi.spyOn(api, "leaders").mockResolvedValue({ batting: [], pitching: [] } as never);
  vi.spyOn(api, "rpiMoves").mockResolvedValue([] as never);
  vi.spyOn(api, "boxScore").mockReturnValue(new Promise(() => {}));
  vi.spyOn(api, "weekNotes").mockResolvedValue([] as never);
}

// Null stands for standings the shell has not loaded yet; `shellSchedule` for the schedule
// the shell holds of this state (none by default: Home asks for its own).
function home(version: number, standings: StandingGroup[] | null = groups, shellSchedule: ScheduleRow[] | null = null) {
  return (
    <SchoolDirectory schools={schools}>
      <GamePreviewProvider version={0} navigationKey="home">
        <HomeScreen programId={1} conference="TC" year={2027} roster={undefined} week={4} eyebrow="" actions={null} version={version} standings={standings ?? undefined} standingsError={null} currentSchedule={shellSchedule} onScoreboard={() => {}} />
      </GamePreviewProvider>
    </SchoolDirectory>
  );
}

function show(standings: StandingGroup[] | null = groups) {
  return render(home(0, standings));
}

const ours = [played(1, true, [5, 2]), played(2, true, [1, 3]), played(3, false, [4, 0])];

describe("the home screen's mandate and rank panel", () => {
  it("shows the mandate, both sides' ranks and their home and road records", async () => {
    mockCommon({ 1: ours, 2: [played(4, false, [2, 1]), played(5, false, [0, 1]), played(6, true, [3, 2])] });
    vi.spyOn(api, "mandate").mockResolvedValue(mandate as never);
    vi.spyOn(api, "teamRanks").mockImplementation(((id: number) => Promise.resolve(id === 1 ? ranks(0.301, 1) : ranks(0.255, 8))) as never);
    const { container } = show();
    expect(await screen.findByText("Mandate · RPI top 25")).toBeInTheDocument();
    expect(screen.getByText("Ahead")).toHaveClass("good");
    expect(screen.getByText("RPI 12th · needs top 25")).toBeInTheDocument();
    expect(screen.getByRole("img", { name: "RPI 12, target top 25" })).toBeInTheDocument();
    expect(screen.getByText("Hot Seat")).toHaveClass("bad");
    expect(container.querySelector(".home-mandate-track")?.parentElement).toHaveTextContent("Job security Hot Seat 41 · Season 3");
    await screen.findByText("National rank");
    const avg = container.querySelector('.home-tape-row[title="Batting average"]')!;
    expect(avg).toHaveTextContent(".301 1st");
    expect(avg).toHaveTextContent("8th .255");
    expect(avg.querySelectorAll("i")[1]).toHaveStyle({ width: "13%" });
    expect(container.querySelector(".home-week-body")).not.toHaveClass("single");
    await waitFor(() => expect(container.querySelector(".home-tape > .sub")).toHaveTextContent("Theirs St 1-1 on the road · Ours U 1-1 at home"));
  });

  it("leaves out what failed without an error line", async () => {
    mockCommon({ 1: ours, 2: new Error("no such program") });
    vi.spyOn(api, "mandate").mockRejectedValue("no mandate");
    vi.spyOn(api, "teamRanks").mockImplementation(((id: number) => Promise.resolve(ranks(0.3, id))) as never);
    const { container } = show();
    await screen.findByText("National rank");
    await waitFor(() => expect(api.schedule).toHaveBeenCalledWith(2));
    await waitFor(() => expect(container.querySelector(".home-tape > .sub")).toHaveTextContent(/^Ours U 1-1 at home$/));
    expect(screen.queryByText(/^Mandate/)).toBeNull();
    expect(screen.queryByText("no mandate")).toBeNull();
    expect(screen.queryByText("no such program")).toBeNull();
  });

  it("shows the starters alone when a side has no ranks or the ranks fail", async () => {
    for (const reply of [() => Promise.resolve([]), () => Promise.reject("locked")]) {
      mockCommon({ 1: ours, 2: [] });
      vi.spyOn(api, "mandate").mockResolvedValue(null as never);
      const teamRanks = vi.spyOn(api, "teamRanks").mockImplementation(((id: number) => (id === 1 ? Promise.resolve(ranks(0.3, 1)) : reply())) as never);
      const { container, unmount } = show();
      await screen.findByText("Probable starters");
      await waitFor(() => expect(teamRanks).toHaveBeenCalledTimes(2));
      await waitFor(() => expect(container.querySelector(".home-week-body")).toHaveClass("single"));
      expect(screen.queryByText("National rank")).toBeNull();
      expect(screen.queryByText(/^Mandate/)).toBeNull();
      unmount();
      vi.restoreAllMocks();
    }
  });
});

describe("the home screen's league notes", () => {
  const notes = [
    { program_id: 2, school: "Theirs St", label: "Conference race", title: "Theirs St takes over first in the TC" },
    { program_id: 1, school: "Ours U", label: "Streak", title: "Ours U has won 6 straight" },
  ];

  it("lists each note's label and title for the shell's week", async () => {
    mockCommon({ 1: ours, 2: [] });
    vi.spyOn(api, "mandate").mockResolvedValue(null as never);
    vi.spyOn(api, "teamRanks").mockResolvedValue([] as never);
    vi.spyOn(api, "weekNotes").mockResolvedValue(notes as never);
    const { container } = show();
    expect(await screen.findByText("Around the league")).toBeInTheDocument();
    expect(api.weekNotes).toHaveBeenCalledWith(4);
    const lines = [...container.querySelectorAll(".home-news li")];
    expect(lines.map((l) => l.textContent)).toEqual([
      "Conference race Theirs St takes over first in the TC",
      "Streak Ours U has won 6 straight",
    ]);
    expect(lines[0].querySelector(".faint")).toHaveTextContent("Conference race");
  });

  it("leaves the section out when there are no notes or the notes fail", async () => {
    for (const reply of [() => Promise.resolve([]), () => Promise.reject("notes unavailable")]) {
      mockCommon({ 1: ours, 2: [] });
      vi.spyOn(api, "mandate").mockResolvedValue(null as never);
      vi.spyOn(api, "teamRanks").mockResolvedValue([] as never);
      const weekNotes = vi.spyOn(api, "weekNotes").mockImplementation(reply as never);
      const { unmount } = show();
      await screen.findByText("Probable starters");
      await waitFor(() => expect(weekNotes).toHaveBeenCalled());
      await new Promise((r) => setTimeout(r, 0));
      expect(screen.queryByText("Around the league")).toBeNull();
      expect(screen.queryByText("notes unavailable")).toBeNull();
      unmount();
      vi.restoreAllMocks();
    }
  });
});

describe("the home screen's loading", () => {
  const never = () => new Promise(() => {});
  // Each read held back in turn: the parts fed by the other replies still show.
  it.each([
    { held: "standings", shown: ["Recent", "The week ahead", "Around the league"], missing: ["Test Conference", "RPI"] },
    { held: "schedule", shown: ["Test Conference", "RPI", "The week ahead"], missing: ["Recent"] },
    { held: "homeWeek", shown: ["Recent", "Test Conference", "RPI"], missing: ["The week ahead"] },
  ] as const)("draws the other parts while $held is pending", async ({ held, shown, missing }) => {
    mockCommon({ 1: ours, 2: [] });
    vi.spyOn(api, "mandate").mockResolvedValue(null as never);
    vi.spyOn(api, "teamRanks").mockResolvedValue([] as never);
    vi.spyOn(api, "weekNotes").mockResolvedValue([{ program_id: 2, school: "Theirs St", label: "Streak", title: "Theirs St has won 3 straight" }] as never);
    // The standings come from the shell: pending there means none handed over yet.
    if (held !== "standings") vi.spyOn(api, held).mockImplementation(never as never);
    const { container } = show(held === "standings" ? null : groups);
    for (const label of shown) expect((await screen.findAllByText(label)).length).toBeGreaterThan(0);
    for (const label of missing) expect(screen.queryByText(label)).toBeNull();
    expect(screen.getByRole("heading", { name: "Home" })).toBeInTheDocument();
    expect(container.querySelector(".skeleton")).not.toBeNull();
  });

  it("asks for the last game's box and the week ahead's reads once each, again on a reload only for the week ahead, and takes the standings from the shell", async () => {
    mockCommon({ 1: ours, 2: [] });
    vi.spyOn(api, "mandate").mockResolvedValue(null as never);
    const teamRanks = vi.spyOn(api, "teamRanks").mockResolvedValue([] as never);
    const theirs = () => vi.mocked(api.schedule).mock.calls.filter(([id]) => id === 2).length;
    const standings = vi.spyOn(api, "standings");
    const { rerender } = show();
    await screen.findByText("Probable starters");
    await waitFor(() => expect(api.boxScore).toHaveBeenCalledTimes(1));
    expect(api.boxScore).toHaveBeenCalledWith(3);
    await waitFor(() => expect(teamRanks).toHaveBeenCalledTimes(2));
    expect(theirs()).toBe(1);

    rerender(home(1));
    await waitFor(() => expect(teamRanks).toHaveBeenCalledTimes(4));
    await waitFor(() => expect(api.homeWeek).toHaveBeenCalledTimes(2));
    await new Promise((ok) => setTimeout(ok, 50));
    expect(teamRanks).toHaveBeenCalledTimes(4);
    expect(theirs()).toBe(2);
    expect(api.boxScore).toHaveBeenCalledTimes(1);
    expect(standings).not.toHaveBeenCalled();
  });

  it("takes the shell's schedule of this state and asks for the last game's box at once; asks itself once the shell has none", async () => {
    mockCommon({ 1: ours, 2: [] });
    vi.spyOn(api, "mandate").mockResolvedValue(null as never);
    vi.spyOn(api, "teamRanks").mockResolvedValue([] as never);
    const ownSchedule = () => vi.mocked(api.schedule).mock.calls.filter(([id]) => id === 1).length;
    const { rerender } = render(home(0, groups, ours));
    // The box leaves with the first reads, before any reply is in.
    expect(api.boxScore).toHaveBeenCalledWith(3);
    expect(await screen.findByText("Recent")).toBeInTheDocument();
    expect(ownSchedule()).toBe(0);

    // A new state whose schedule the shell is still loading.
    rerender(home(1, groups, null));
    await waitFor(() => expect(ownSchedule()).toBe(1));
    expect(screen.getByText("Recent")).toBeInTheDocument();
  });

  it("leaves no skeleton but the pending box score's once the other replies are in", async () => {
    mockCommon({ 1: ours, 2: [] });
    vi.spyOn(api, "mandate").mockResolvedValue(null as never);
    vi.spyOn(api, "teamRanks").mockResolvedValue([] as never);
    const { container } = show();
    await screen.findByText("Recent");
    await screen.findByText("Probable starters");
    await screen.findByText("Test Conference");
    const left = [...container.querySelectorAll(".skeleton")].map((s) => s.closest("section")?.textContent ?? "");
    expect(left).toEqual([expect.stringMatching(/^Last game/)]);
  });
});
