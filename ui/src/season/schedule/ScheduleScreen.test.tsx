import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import type { ScheduleRow } from "../../frame/shell/types";
import { GamePreviewProvider } from "../preview/GamePreview";
import { ScheduleScreen } from "./ScheduleScreen";
import { applyNaming } from "../../format/naming";
import { weekCell, withScheduleRecord } from "./scheduleRows";

afterEach(() => vi.restoreAllMocks());

const row = (id: number, runs: [number, number] | null, extra: Partial<ScheduleRow> = {}): ScheduleRow => ({
  id,
  day: id,
  week: 1,
  weekday: "Fri",
  stage: "regular",
  home: id % 2 === 0,
  conference: false,
  opponent_id: 100 + id,
  opponent: `Opp ${id}`,
  runs_for: runs ? runs[0] : null,
  runs_against: runs ? runs[1] : null,
  managed: false,
  rival: false,
  ...extra,
});

describe("schedule records", () => {
  it("counts every played stage in order and leaves unplayed rows blank", () => {
    const rows = withScheduleRecord([row(1, [3, 2]), row(2, [1, 4]), row(3, null), row(4, [5, 5 + 1], { stage: "regional" })]);
    expect(rows.map((r) => [r.won, r.record])).toEqual([
      [true, "1-0"],
      [false, "1-1"],
      [null, ""],
      [false, "1-2"],
    ]);
  });
});

describe("the week column", () => {
  afterEach(() => applyNaming(null));
  it.each([
    ["regular", null, { text: "7" }],
    ["conference", null, { text: "Conf T", title: "Conference Tournament" }],
    ["super", null, { text: "Super", title: "Super Regional" }],
    // A long renamed stage keeps its last word; a short one stays whole.
    ["cws", null, { text: "Series", title: "Championship Series" }],
    ["cws", { series: "College World Series", series_short: "CWS" }, { text: "CWS", title: "College World Series" }],
  ] as const)("reads a %s game short with its full name as the title (%o)", (stage, naming, cell) => {
    applyNaming(naming);
    expect(weekCell({ stage, week: 7 })).toEqual(cell);
  });
});

describe("the schedule screen", () => {
  it("shows the last played game, opens a preview for an unplayed one and keeps a failed toggle", async () => {
    vi.spyOn(api, "schedule").mockResolvedValue([row(1, [3, 2]), row(2, [1, 4]), row(3, null, { stage: "super" })] as never);
    const box = vi.spyOn(api, "boxScore").mockReturnValue(new Promise(() => {}));
    const preview = vi.spyOn(api, "gamePreview").mockReturnValue(new Promise(() => {}));
    vi.spyOn(api, "setManaged").mockRejectedValue("the game is under way");
    const onGame = vi.fn();
    render(
      <GamePreviewProvider version={0} navigationKey="schedule">
        <ScheduleScreen programId={1} eyebrow="" actions={null} version={0} onGame={onGame} currentSchedule={null} />
      </GamePreviewProvider>,
    );
    const unplayed = await screen.findByRole("checkbox", { name: "Play at Opp 3" });
    await waitFor(() => expect(box).toHaveBeenLastCalledWith(2));
    expect(screen.getByText("Super")).toHaveAttribute("title", "Super Regional");
    fireEvent.click(screen.getByText("Opp 1").closest("tr")!);
    await waitFor(() => expect(box).toHaveBeenLastCalledWith(1));
    fireEvent.click(unplayed);
    expect(await screen.findByText("the game is under way")).toBeInTheDocument();
    expect(unplayed).not.toBeChecked();
    expect(onGame).not.toHaveBeenCalled();
    fireEvent.click(screen.getByText("Opp 3").closest("tr")!);
    expect(preview).toHaveBeenCalledWith(3);
    expect(within(screen.getByRole("dialog")).getByLabelText("Loading")).toBeInTheDocument();
  });

  it.each([
    [false, false],
    [true, true],
  ])("after the last game keeps the Play column only for managed games (managed: %s)", (managed, shown) => {
    vi.spyOn(api, "boxScore").mockReturnValue(new Promise(() => {}));
    render(<ScheduleScreen programId={1} eyebrow="" actions={null} version={0} onGame={() => {}} currentSchedule={[row(1, [3, 2]), row(2, [1, 4], { managed })]} />);
    expect(screen.queryByRole("columnheader", { name: "Play" }) !== null).toBe(shown);
    if (shown) expect(screen.getByText("Played")).toBeInTheDocument();
  });

  it("shows No games played before the first game", async () => {
    vi.spyOn(api, "schedule").mockResolvedValue([row(1, null)] as never);
    render(<ScheduleScreen programId={1} eyebrow="" actions={null} version={0} onGame={() => {}} currentSchedule={null} />);
    expect(await screen.findByText("No games played")).toBeInTheDocument();
  });

  it("draws the shell's schedule of this state at once without asking for it", () => {
    const schedule = vi.spyOn(api, "schedule");
    const box = vi.spyOn(api, "boxScore").mockReturnValue(new Promise(() => {}));
    render(<ScheduleScreen programId={1} eyebrow="" actions={null} version={0} onGame={() => {}} currentSchedule={[row(1, [3, 2]), row(2, null)]} />);
    expect(screen.getByText("Opp 1")).toBeInTheDocument();
    expect(screen.getByRole("checkbox", { name: "Play vs Opp 2" })).toBeInTheDocument();
    expect(box).toHaveBeenCalledWith(1);
    expect(schedule).not.toHaveBeenCalled();
  });
});
