import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { api, type GameState } from "../frame/api";
import { Stars } from "../controls/Rating";
import type { ShellScreenProps } from "../frame/shell/types";
import { RecruitingScreen } from "./RecruitingScreen";
import { boardRow } from "./testRows";
import type { BoardRow, RecruitCard, RecruitingState, WeekReport } from "./types";

// The stars of the board's cells and the card, counted where they are drawn.
vi.mock("../controls/Rating", async (importOriginal) => {
  const real = await importOriginal<typeof import("../controls/Rating")>();
  return { ...real, Stars: vi.fn(real.Stars) };
});

beforeEach(() => {
  localStorage.setItem("recruiting-primer-seen", "1");
  localStorage.setItem("signing-primer-seen", "1");
});
afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

const coach = (coach_id: number, recruiting: number, used: number, max: number) => ({
  coach_id,
  name: `Coach ${coach_id}`,
  role: "assistant",
  recruiting,
  used,
  max,
});

function recruitingState(extra: Partial<RecruitingState> = {}): RecruitingState {
  return {
    week: 1,
    wave: 0,
    coaches: [coach(11, 50, 4, 4), coach(12, 70, 0, 3)],
    scouts_used: 0,
    scouts_max: 4,
    coverage: 100,
    open_slots: 3,
    recommended_signings: [],
    signed: 0,
    on_board: 0,
    class: null,
    ...extra,
  };
}

// The board's shortlist as the native side answers it: the unsigned targets, the first
// unsigned row by stars, then rank, and the rows asked for, in the board's order.
function shortlistOf(rows: BoardRow[], also: number[]): BoardRow[] {
  const unsigned = rows.filter((r) => r.signed_with === null);
  const first = [...unsigned].sort((a, b) => b.stars - a.stars || a.rank - b.rank)[0];
  return rows.filter((r) => (r.signed_with === null && r.target) || r === first || also.includes(r.id));
}

function serve(rows: BoardRow[], state: () => RecruitingState) {
  serveBoard(() => rows);
  serveRest(rows, state);
}

function serveBoard(rows: () => BoardRow[]) {
  vi.spyOn(api, "recruits").mockImplementation(() => Promise.resolve(rows() as never));
  vi.spyOn(api, "recruitShortlist").mockImplementation((also) => Promise.resolve(shortlistOf(rows(), also) as never));
}

function serveRest(rows: BoardRow[], state: () => RecruitingState) {
  vi.spyOn(api, "recruitingState").mockImplementation(() => Promise.resolve(state() as never));
  vi.spyOn(api, "roster").mockResolvedValue({ players: [] } as never);
  vi.spyOn(api, "recruit").mockImplementation((id) => {
    const row = rows.find((r) => r.id === id)!;
    const card: RecruitCard = { recruit: row, bats: "R", throws: "R", ratings: null, top: [], mine: null, pitches: [], reach: 100 };
    return Promise.resolve(card as never);
  });
}

function props(week: number, year = 2027, version = 0): ShellScreenProps {
  const game = { year, phase: "recruiting", recruiting_week: week, can_advance: false } as GameState;
  return {
    game,
    programId: 1,
    school: "Home",
    colors: null,
    version,
    eyebrow: "",
    actions: null,
    onGame: vi.fn(),
    onLeftovers: vi.fn(),
  } as unknown as ShellScreenProps;
}

describe("recruiting screen", () => {
  it("pitches with the coach of a number key only while he has pitches left", async () => {
    serve([boardRow(5, { target: true })], () => recruitingState());
    const start = vi.spyOn(api, "pitchStart").mockReturnValue(new Promise(() => {}));
    render(<RecruitingScreen {...props(1)} />);
    await screen.findByRole("button", { name: /Coach 12/ });
    // Coach 12 rates higher and comes first; coach 11 has used his four pitches.
    await userEvent.keyboard("2");
    expect(start).not.toHaveBeenCalled();
    await userEvent.keyboard("1");
    expect(start).toHaveBeenCalledWith(5, 12);
  });

  it("starts each new wave's picks at its recommended signings", async () => {
    const rows = [boardRow(1, { leading: true, stars: 4 }), boardRow(2, { leading: true, stars: 3 })];
    let state = recruitingState({ week: 5, wave: 1, recommended_signings: [1] });
    serve(rows, () => state);
    const { rerender } = render(<RecruitingScreen {...props(5)} />);
    const first = await screen.findByRole("checkbox", { name: "Sign Sam Recruit1" });
    await waitFor(() => expect((first as HTMLInputElement).checked).toBe(true));
    expect((screen.getByRole("checkbox", { name: "Sign Sam Recruit2" }) as HTMLInputElement).checked).toBe(false);
    expect(screen.getByRole("button", { name: "Sign 1 · Pass 1" })).toBeTruthy();

    state = recruitingState({ week: 5, wave: 2, recommended_signings: [2] });
    rerender(<RecruitingScreen {...props(5, 2027, 1)} />);
    await waitFor(() =>
      expect((screen.getByRole("checkbox", { name: "Sign Sam Recruit2" }) as HTMLInputElement).checked).toBe(true),
    );
    expect((screen.getByRole("checkbox", { name: "Sign Sam Recruit1" }) as HTMLInputElement).checked).toBe(false);
  });

  it.each([
    ["with no earlier estimate shows no change", null, null],
    ["with an earlier estimate shows how far the midpoint moved", { lo: 40, hi: 50 }, "+6"],
  ])("scouting a recruit %s", async (_, before, change) => {
    let scouted = false;
    const row = () =>
      boardRow(5, { target: true, ...(scouted ? { scouted: true, ovr: { lo: 48, hi: 54 } } : { ovr: before }) });
    serve([row()], () => recruitingState({ scouts_used: scouted ? 1 : 0 }));
    serveBoard(() => [row()]);
    vi.spyOn(api, "scout").mockImplementation(() => {
      scouted = true;
      return Promise.resolve(null as never);
    });
    const { container } = render(<RecruitingScreen {...props(1)} />);
    await userEvent.click(await screen.findByRole("button", { name: "Scout (S)" }));
    // The board row of the recruit, once it shows the scouted range.
    const tr = await waitFor(() => {
      const found = [...container.querySelectorAll(".dt tbody tr")].find((el) => el.textContent?.includes("Recruit5"));
      expect(found?.textContent).toMatch(/48.54/);
      return found!;
    });
    expect(tr.querySelector(".rc-ovr > .num")?.textContent ?? null).toBe(change);
  });

  it("opens the week report on the first visit after the week moved on, and only then", async () => {
    serve([boardRow(1)], () => recruitingState({ week: 3 }));
    const report: WeekReport = {
      week: 2,
      targets: 0,
      leading_before: 0,
      leading_after: 0,
      open_slots: 3,
      pitches: 0,
      gained: 0,
      busts: 0,
      moves: [],
      rivals: [],
      rival_pitches: 0,
    };
    const load = vi.spyOn(api, "recruitingWeekReport").mockResolvedValue(report as never);
    const first = render(<RecruitingScreen {...props(2, 2031)} />);
    await screen.findByRole("heading", { name: "Sam Recruit1" });
    first.unmount();
    expect(load).not.toHaveBeenCalled();

    const second = render(<RecruitingScreen {...props(3, 2031)} />);
    await screen.findByRole("dialog", { name: "Week 2 report" });
    second.unmount();

    render(<RecruitingScreen {...props(3, 2031)} />);
    await screen.findByRole("heading", { name: "Sam Recruit1" });
    expect(load).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog", { name: "Week 2 report" })).toBeNull();
  });

  it.each([
    ["without targets, the top of the board", [boardRow(5), boardRow(6, { stars: 5 })], 6],
    ["the first target", [boardRow(5, { stars: 5 }), boardRow(6, { target: true })], 6],
  ])("reads the card it shows, %s, once with each board and before drawing it", async (_, rows, id) => {
    serve(rows, () => recruitingState());
    const drawn: boolean[] = [];
    const read = vi.mocked(api.recruit);
    const serveCard = read.getMockImplementation()!;
    read.mockImplementation((n) => {
      drawn.push(document.querySelector(".dt tbody tr") !== null);
      return serveCard(n);
    });
    const { rerender } = render(<RecruitingScreen {...props(1)} />);
    await screen.findByRole("heading", { name: `Sam Recruit${id}` });
    expect(read.mock.calls).toEqual([[id]]);

    // A change of the save reads both again, the card once.
    rerender(<RecruitingScreen {...props(1, 2027, 1)} />);
    await waitFor(() => expect(api.recruitShortlist).toHaveBeenCalledTimes(2));
    await new Promise((settle) => setTimeout(settle, 50));
    expect(read.mock.calls).toEqual([[id], [id]]);
    expect(drawn[0]).toBe(false);
  });

  it("reads only the shortlist for the Targets and Roster views, and the whole board from the Board view on", async () => {
    const rows = [boardRow(5), boardRow(6, { stars: 5 }), boardRow(7, { target: true }), boardRow(8)];
    serve(rows, () => recruitingState());
    const { container, rerender } = render(<RecruitingScreen {...props(1)} />);
    await screen.findByRole("heading", { name: "Sam Recruit7" });
    await userEvent.click(screen.getByRole("button", { name: /^Roster$/ }));
    expect(api.recruits).not.toHaveBeenCalled();
    // The card's recruit stays in the shortlist a reload reads.
    rerender(<RecruitingScreen {...props(1, 2027, 1)} />);
    await waitFor(() => expect(api.recruitShortlist).toHaveBeenLastCalledWith([7]));

    await userEvent.click(screen.getByRole("button", { name: /^Board$/ }));
    const names = () => [...container.querySelectorAll(".dt tbody tr")].map((tr) => tr.textContent?.match(/Recruit\d/)?.[0]);
    await waitFor(() => expect(names()).toEqual(["Recruit6", "Recruit5", "Recruit7", "Recruit8"]));
    expect(api.recruits).toHaveBeenCalledTimes(1);
    await userEvent.click(screen.getByRole("button", { name: /^Targets\d/ }));
    rerender(<RecruitingScreen {...props(1, 2027, 2)} />);
    await waitFor(() => expect(api.recruits).toHaveBeenCalledTimes(2));
    expect(api.recruitShortlist).toHaveBeenCalledTimes(2);
  });

  it("shows an empty card, not an endless loading one, for a board view with nobody in it", async () => {
    serve([boardRow(5), boardRow(6)], () => recruitingState());
    const { container } = render(<RecruitingScreen {...props(1)} />);
    await userEvent.click(await screen.findByRole("button", { name: /^Board$/ }));
    await userEvent.click(await screen.findByRole("button", { name: /^Scouted\s*0$/ }));
    await waitFor(() => expect(container.querySelector("aside .skeleton, .detail .skeleton")).toBeNull());
    expect(screen.getAllByText("No recruits").length).toBeGreaterThan(0);
  });

  it("draws each board row once: a selection draws no cell of the table again", async () => {
    const rows = [...Array.from({ length: 20 }, (_, i) => boardRow(i + 1)), boardRow(30, { stars: 2 })];
    serve(rows, () => recruitingState());
    const { container } = render(<RecruitingScreen {...props(1)} />);
    await userEvent.click(await screen.findByRole("button", { name: /^Board$/ }));
    await waitFor(() => expect(container.querySelectorAll(".dt tbody tr")).toHaveLength(21));
    await screen.findByRole("heading", { name: "Sam Recruit1" });
    const stars = vi.mocked(Stars);
    stars.mockClear();
    await userEvent.click(container.querySelector('.dt tbody tr[data-key="30"]')!);
    await screen.findByRole("heading", { name: "Sam Recruit30" });
    // Only the card draws stars: his two.
    expect(stars.mock.calls.map(([p]) => p.count)).not.toContain(3);
    expect(stars.mock.calls.length).toBeGreaterThan(0);
  });
});
