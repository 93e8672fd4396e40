import { act, fireEvent, render, renderHook, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { ShellScreenProps } from "../frame/shell/types";
import { ProgramScreen, useRivalSelection } from "./ProgramPage";

afterEach(() => vi.restoreAllMocks());

const colors = { primary: "#002469", secondary: "#5e6062" };
const roster = {
  program: { id: 7, school: "Rice", nickname: "Owls", conference: "AAC", prestige: 61, team_ovr: 55, colors },
  players: [
    { id: 70, first_name: "Tom", last_name: "Hale", position: "SS", class: "JR", bats: "R", throws: "R", hometown: "Waco", home_state: "TX", potential: "B", ovr: 58, ratings: [50, 50, 50, 50, 50, 50, 50, 50] },
    { id: 71, first_name: "Ben", last_name: "Ruiz", position: "SP", class: "SO", bats: "L", throws: "L", hometown: "Katy", home_state: "TX", potential: "C", ovr: 52, ratings: [50, 50, 50, 50, 50] },
  ],
};
const games = [
  { id: 1, day: 1, week: 1, weekday: "Fri", stage: "regular", home: true, conference: false, opponent_id: 9, opponent: "Tulane", runs_for: 5, runs_against: 2 },
  { id: 2, day: 2, week: 1, weekday: "Sat", stage: "regular", home: true, conference: false, opponent_id: 9, opponent: "Tulane", runs_for: null, runs_against: null },
];

describe("program page", () => {
  it("shows the target program in every view", async () => {
    const rosterCall = vi.spyOn(api, "roster").mockResolvedValue(roster as never);
    const scheduleCall = vi.spyOn(api, "schedule").mockResolvedValue(games as never);
    const stats = vi.spyOn(api, "teamStats").mockResolvedValue({ batting: [], pitching: [], fielding: [] } as never);
    const rivals = vi.spyOn(api, "rivals").mockResolvedValue([] as never);
    vi.spyOn(api, "boxScore").mockReturnValue(new Promise(() => {}) as never);
    const props = { programId: 1, programTarget: 7, version: 0, actions: null, onBack: () => {} } as unknown as ShellScreenProps;
    render(<ProgramScreen {...props} />);

    await screen.findByRole("heading", { name: "Rice" });
    expect(screen.getByText("Owls · AAC")).toBeInTheDocument();
    expect(screen.getByText("Record", { selector: ".stat .label" }).closest(".stat")).toHaveTextContent("1-0");
    expect(rosterCall).toHaveBeenCalledWith(7);
    expect(scheduleCall).toHaveBeenCalledWith(7);

    const view = (name: string) => fireEvent.click(screen.getByRole("button", { name }));
    view("Roster");
    expect(screen.getByText("Tom Hale")).toBeInTheDocument();
    view("Stats");
    await screen.findByText("No games played");
    expect(stats).toHaveBeenCalledWith(7);
    view("Rivalries");
    await waitFor(() => expect(screen.getAllByText("No rivals yet")).toHaveLength(2));
    expect(rivals).toHaveBeenCalledWith(7);
    view("Schedule");
    expect(screen.getAllByText("Tulane").length).toBe(2);
  });

  it("sends a view's reads only when the view opens", async () => {
    vi.spyOn(api, "roster").mockResolvedValue(roster as never);
    vi.spyOn(api, "schedule").mockResolvedValue(games as never);
    vi.spyOn(api, "boxScore").mockReturnValue(new Promise(() => {}) as never);
    const views = [
      ["Stats", vi.spyOn(api, "teamStats").mockReturnValue(new Promise(() => {}) as never)],
      ["Rivalries", vi.spyOn(api, "rivals").mockReturnValue(new Promise(() => {}) as never)],
      ["Program History", vi.spyOn(api, "programHistory").mockReturnValue(new Promise(() => {}) as never)],
    ] as const;
    const props = { programId: 1, programTarget: 7, version: 0, actions: null, onBack: () => {} } as unknown as ShellScreenProps;
    render(<ProgramScreen {...props} />);
    await screen.findByRole("heading", { name: "Rice" });
    fireEvent.click(screen.getByRole("button", { name: "Roster" }));
    fireEvent.click(screen.getByRole("button", { name: "Schedule" }));
    for (const [, read] of views) expect(read).not.toHaveBeenCalled();
    for (const [name, read] of views) {
      fireEvent.click(screen.getByRole("button", { name }));
      await waitFor(() => expect(read).toHaveBeenCalledWith(7));
    }
  });

  it("empties the selected rival when the program or the change counter moves", () => {
    const { result, rerender } = renderHook(({ id, version }) => useRivalSelection(id, version), {
      initialProps: { id: 1, version: 0 },
    });
    act(() => result.current[1](4));
    expect(result.current[0]).toBe(4);
    rerender({ id: 1, version: 1 });
    expect(result.current[0]).toBeNull();
    act(() => result.current[1](5));
    rerender({ id: 2, version: 1 });
    expect(result.current[0]).toBeNull();
  });
});
