import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { ShellScreenProps } from "../frame/shell/types";
import { conference, line } from "../standings/fixtures";
import type { ConferenceStandings } from "../standings/types";
import { ConferencePage } from "./ConferencePage";

afterEach(() => vi.restoreAllMocks());

const meta = {
  years: [2027],
  award_years: [],
  conferences: [
    { id: 1, name: "Tier 1", abbrev: "T1" },
    { id: 2, name: "Tier 2", abbrev: "T2" },
    { id: 9, name: "Gone League", abbrev: "GL" },
  ],
  programs: [],
};

const program = (id: number, school: string, team_ovr = 50) => ({
  id, school, nickname: `N${id}`, city: `City ${id}`, state: "TX", prestige: 40 + id, team_ovr,
});

function tier(abbrev: string, id: number, first: number, extra: Partial<ConferenceStandings>, played: boolean): ConferenceStandings {
  const rows = Array.from({ length: 8 }, (_, i) =>
    line(first + i, `School ${first + i}`, played ? { conf_w: 8 - i, conf_l: i, w: 20 - i, l: 10 + i, rpi_rank: first + i } : {}),
  );
  return conference(abbrev, rows, { conference_id: id, name: `Tier ${id}`, tier: id, ...extra });
}

function mock({ played = true, standings }: { played?: boolean; standings?: ConferenceStandings[] } = {}) {
  const blocks = standings ?? [tier("T1", 1, 1, { up: 0, down: 2 }, played), tier("T2", 2, 11, { up: 2, down: 2 }, played)];
  vi.spyOn(api, "standings").mockResolvedValue(blocks);
  vi.spyOn(api, "listPrograms").mockResolvedValue(blocks.flatMap((b) => b.rows.map((r) => program(r.program_id, r.school, 40 + r.program_id))));
  vi.spyOn(api, "recordsMeta").mockResolvedValue(meta);
  return blocks;
}

function Page({ target, tab = "overview", ...rest }: { target: string; tab?: string } & Partial<ShellScreenProps>) {
  const [shown, setShown] = useState(tab);
  const props = {
    conferenceTarget: target, programId: 13, year: 2027, version: 0, actions: null, displayWeek: 3,
    conferenceTab: shown, setConferenceTab: setShown, openConference: vi.fn(), onBack: vi.fn(), ...rest,
  } as unknown as ShellScreenProps;
  return <ConferencePage {...props} />;
}

describe("ConferencePage", () => {
  it("shows a tier's overview with its zone bars, RPI figures and the user's row", async () => {
    mock();
    const { container } = render(<Page target="T2" />);
    expect(await screen.findByRole("heading", { name: "Tier 2" })).toBeTruthy();
    expect(screen.getByText("2027 · Conference")).toBeTruthy();
    const rows = [...container.querySelectorAll(".conference-table tbody tr")];
    expect(rows.map((r) => (r.classList.contains("zone-up") ? "up" : r.classList.contains("zone-down") ? "down" : "-"))).toEqual([
      "up", "up", "-", "-", "-", "-", "down", "down",
    ]);
    expect(rows[2]!.classList.contains("mine")).toBe(true);
    // Ranks 11 to 18: the second of two conferences, all eight ranked and in the top 25.
    expect(screen.getByText("14.5")).toBeTruthy();
    expect(screen.getByText("2 of 2 conferences · 8 ranked teams")).toBeTruthy();
    expect(screen.getByText(/leads the standings · 8-0/)).toBeTruthy();
    expect(within(screen.getByText("RPI Top 25").parentElement!).getByText("8")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Full standings" }));
    expect(await screen.findByRole("button", { name: "Standings", pressed: true })).toBeTruthy();
  });

  it("before any game shows dashes and the not-started notes", async () => {
    mock({ played: false });
    const { container } = render(<Page target="T1" />);
    await screen.findByText("Available after games are played");
    expect(screen.getByText("Conference play has not started")).toBeTruthy();
    expect(screen.getByText("No RPI rankings yet")).toBeTruthy();
    const gb = [...container.querySelectorAll(".conference-table tbody tr")].map((r) => r.children[3]!.textContent);
    expect(new Set(gb)).toEqual(new Set(["—"]));
  });

  it("stands in an empty block for a conference without members and says so for an unknown one", async () => {
    mock();
    const { unmount } = render(<Page target="GL" />);
    expect(await screen.findByRole("heading", { name: "Gone League" })).toBeTruthy();
    expect(screen.getByText("No member programs this season")).toBeTruthy();
    unmount();
    render(<Page target="ZZ" />);
    expect(await screen.findByText("Conference unavailable")).toBeTruthy();
  });

  it("searches the members and counts the matches", async () => {
    mock();
    render(<Page target="T2" tab="programs" />);
    await screen.findByText("8 programs");
    fireEvent.change(screen.getByLabelText("Find a program"), { target: { value: "  city 14 " } });
    expect(screen.getByText("1 programs")).toBeTruthy();
    fireEvent.change(screen.getByLabelText("Find a program"), { target: { value: "nowhere" } });
    expect(screen.getByText("0 programs")).toBeTruthy();
    expect(screen.getByText("No matching programs")).toBeTruthy();
  });

  it("retries a failed load", async () => {
    mock();
    vi.spyOn(api, "recordsMeta").mockRejectedValueOnce("database is locked").mockResolvedValue(meta);
    render(<Page target="T2" />);
    expect(await screen.findByText("database is locked")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Retry conference" }));
    expect(await screen.findByRole("heading", { name: "Tier 2" })).toBeTruthy();
  });

  it("filters the members' games of a week by day and conference play", async () => {
    mock();
    const game = (id: number, day: number, weekday: string, home_id: number, away_id: number, conf: boolean, played = true) => ({
      id, day, week: 3, weekday, home_id, home: `School ${home_id}`, away_id, away: `School ${away_id}`,
      home_runs: played ? 4 : null, away_runs: played ? 2 : null, home_hits: null, away_hits: null, home_errors: null, away_errors: null,
      conference: conf, rival: false,
    });
    const weeks = vi.spyOn(api, "nationalGames").mockImplementation(async (week: number) =>
      week === 3
        ? [game(1, 15, "Fri", 11, 12, true), game(2, 16, "Sat", 13, 1, false), game(3, 16, "Sat", 1, 2, true), game(4, 17, "Sun", 14, 15, true, false)]
        : [game(5, 22, "Fri", 11, 3, false)],
    );
    vi.spyOn(api, "boxScore").mockReturnValue(new Promise(() => {}));
    render(<Page target="T2" tab="scoreboard" />);
    expect(await screen.findByText("3 games")).toBeTruthy();
    expect(weeks).toHaveBeenCalledWith(3);
    // The user's final is chosen first.
    expect(screen.getByRole("button", { name: "School 1 at School 13" }).classList.contains("selected")).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Conference games" }));
    expect(screen.getByText("2 games")).toBeTruthy();
    expect(screen.getByRole("button", { name: "School 12 at School 11" }).classList.contains("selected")).toBe(true);
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: /All days/ }));
    await user.click(screen.getByRole("option", { name: /Sun/ }));
    expect(screen.getByText("1 game")).toBeTruthy();
    expect(screen.getByText("No results in view")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: /Week 3/ }));
    await user.click(screen.getByRole("option", { name: /Week 4/ }));
    await waitFor(() => expect(weeks).toHaveBeenCalledWith(4));
    expect(await screen.findByText("0 games")).toBeTruthy();
    expect(screen.getByText("No games in view")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "All member games" }));
    expect(await screen.findByText("1 game")).toBeTruthy();
    // The new week shows every day again.
    expect(screen.getByRole("button", { name: /All days/ })).toBeTruthy();
  });
});
