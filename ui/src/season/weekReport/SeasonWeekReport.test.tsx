import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import { SchoolDirectory } from "../../frame/school";
import type { BoxScore } from "../box/boxScore";
import { baseReport } from "./testReport";
import { SeasonWeekReport } from "./SeasonWeekReport";
import type { RaceRow, WeekReport } from "./weekReportRules";

afterEach(() => vi.restoreAllMocks());

const colors = { primary: "#123456", secondary: "#ffffff" };
const schools = [1, 2, 3, 4, 5].map((id) => ({ id, school: `School ${id}`, colors }));

function show(reply: WeekReport | Error | Promise<never>, from = 3, to = 3) {
  const spy = vi.spyOn(api, "seasonWeekReport").mockImplementation((() =>
    reply instanceof Error ? Promise.reject(reply.message) : Promise.resolve(reply)) as typeof api.seasonWeekReport);
  const onClose = vi.fn();
  const view = render(
    <SchoolDirectory schools={schools}>
      <SeasonWeekReport from={from} to={to} programId={1} roster={undefined} version={0} onClose={onClose} />
    </SchoolDirectory>,
  );
  return { spy, onClose, ...view };
}

const race = (program_id: number, conf_w: number, conf_l: number, place: number, prior: number | null): RaceRow => ({
  program_id,
  school: `School ${program_id}`,
  conf_w,
  conf_l,
  w: conf_w + 2,
  l: conf_l,
  place,
  prior,
});

const week: WeekReport = baseReport({
  w: 2,
  l: 1,
  conf_w: 2,
  conf_l: 1,
  record: [9, 5],
  conf_record: [4, 2],
  streak: 2,
  series: [
    {
      week: 3,
      opponent_id: 2,
      opponent: "School 2",
      home: true,
      conference: true,
      rival: true,
      games: [
        { game_id: 71, weekday: "Fri", runs_for: 5, runs_against: 1 },
        { game_id: 72, weekday: "Sat", runs_for: 2, runs_against: 3 },
        { game_id: 73, weekday: "Sun", runs_for: 4, runs_against: 0 },
      ],
      verdict: "Won series 2-1",
    },
  ],
  rpi: { before: 12, after: 9 },
  place: { before: 3, after: 2 },
  games_back: 0,
  odds: { before: { conf_title: 0.1, field: 0.4, cws: 0.02 }, after: { conf_title: 0.2, field: 0.55, cws: 0.03 } },
  race: [race(3, 3, 0, 1, 2), race(1, 4, 2, 2, 3), race(2, 2, 3, 3, 1), race(4, 1, 3, 4, 4), race(5, 0, 2, 5, null)],
  berths: 4,
  next: [{ week: 4, weekday: "Tue", opponent_id: 4, opponent: "School 4", home: false, conference: false }],
  next_records: [[4, 7, 6, 31]],
});

describe("the week report dialog", () => {
  it("asks for the requested weeks and shows the band, the tiles and the race", async () => {
    const { spy } = show(week, 3, 99);
    const dialog = screen.getByRole("dialog", { name: "Weeks 3–99 report" });
    expect(within(dialog).getByLabelText("Loading")).toBeInTheDocument();
    await within(dialog).findByText("Took 2 of 3 vs Rice");
    expect(spy).toHaveBeenCalledWith(3, 99);
    expect(within(dialog).getByText("Week 3 · AAC")).toBeInTheDocument();
    expect(dialog.querySelector(".wk-band-line")).toHaveTextContent("2-1 this week · 9-5 · 4-2 AAC · W2");
    expect(within(dialog).getByText("From 12")).toBeInTheDocument();
    expect(within(dialog).getByText("2nd")).toBeInTheDocument();
    expect(within(dialog).getByText("Tied for first")).toBeInTheDocument();
    expect(within(dialog).getByText("55%")).toBeInTheDocument();
    expect(within(dialog).getByText("▲15")).toBeInTheDocument();
    expect(within(dialog).getByText("Won series 2-1")).toHaveClass("good");
    expect(within(dialog).getByText("Rival")).toBeInTheDocument();

    const rows = dialog.querySelectorAll(".wk-race tbody tr");
    expect([...rows].map((r) => r.querySelector("td:nth-child(2)")?.textContent)).toEqual([
      "School 3",
      "School 1",
      "School 2",
      "School 4",
      "School 5",
    ]);
    expect(rows[1]).toHaveClass("mine");
    expect(rows[3]).toHaveClass("cut-line");
    expect([...rows].filter((r) => r.classList.contains("cut-line"))).toHaveLength(1);
    expect(rows[1]!.textContent).toContain("0.5");
    expect(rows[2]!.textContent).toContain("▼2");

    expect(dialog.querySelector(".wk-next")).toHaveTextContent("Next at School 4 7-6 · RPI 31 Tue");
    expect(within(dialog).getByRole("button", { name: "Week 4" })).toBeInTheDocument();
  });

  it("hides the race before conference play and ends the regular season with Postseason", async () => {
    const { onClose } = show(
      baseReport({ last: true, race: [race(1, 0, 0, 1, null), race(2, 0, 0, 2, null)], berths: 8 }),
    );
    await screen.findByText("Regular season complete");
    expect(screen.getByText("Conference play ahead")).toBeInTheDocument();
    expect(screen.queryByText("AAC race")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Postseason" }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("shows a failed call as its error, without the skeleton", async () => {
    show(new Error("no games played yet"));
    expect(await screen.findByText("no games played yet")).toHaveClass("error");
    expect(screen.queryByLabelText("Loading")).toBeNull();
  });

  it("closes on Enter unless a button has the focus", async () => {
    const { onClose } = show(week);
    await screen.findByText("Took 2 of 3 vs Rice");
    const chip = screen.getByTitle("Fri: box score");
    chip.focus();
    fireEvent.keyDown(chip, { key: "Enter" });
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(screen.getByRole("dialog"), { key: "Enter" });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("still closes on Enter after a mouse click on a chip", async () => {
    vi.spyOn(api, "boxScore").mockImplementation(() => new Promise(() => {}));
    const user = userEvent.setup();
    const { onClose } = show(week);
    await user.click(await screen.findByTitle("Fri: box score"));
    expect(screen.getByRole("dialog")).toHaveFocus();
    await user.keyboard("{Enter}");
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("opens a game's line score and decisions from its chip, and closes it again", async () => {
    const team = (program_id: number, runs: number) => ({
      program_id,
      school: `School ${program_id}`,
      nickname: "",
      runs,
      hits: 7,
      errors: 0,
      innings: [runs, 0, 0, 0, 0, 0, 0, 0, 0],
      batting: [],
      pitching:
        program_id === 1
          ? [
              { player_id: 8, name: "A. Starter", outs: 20, h: 4, r: 1, er: 1, bb: 2, so: 7, hr: 0, pitches: 99, decision: "W" as const },
              { player_id: 9, name: "B. Middle", outs: 3, h: 0, r: 0, er: 0, bb: 0, so: 1, hr: 0, pitches: 12, decision: null },
            ]
          : [],
    });
    const box: BoxScore = { id: 71, year: 2027, week: 3, weekday: "Fri", stage: "regular", teams: [team(2, 1), team(1, 5)] };
    const boxSpy = vi.spyOn(api, "boxScore").mockResolvedValue(box as never);
    show(week);
    fireEvent.click(await screen.findByTitle("Fri: box score"));
    expect(await screen.findByText("W A. Starter 6.2 IP, 1 ER, 7 K")).toBeInTheDocument();
    expect(boxSpy).toHaveBeenCalledWith(71);
    expect(screen.queryByText(/B\. Middle/)).toBeNull();
    fireEvent.click(screen.getByTitle("Fri: box score"));
    await waitFor(() => expect(screen.queryByText(/A\. Starter/)).toBeNull());
  });
});
