import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { DataTable } from "../controls/DataTable";
import { compactStandingsColumns } from "./compactColumns";
import { line } from "./fixtures";
import { remainingSeries, lastTen } from "./series";
import type { ScheduleRow } from "../frame/shell/types";
import { formatGamesBehind, formatOddsPct, formatRpi, formatWinPct, gamesBehind, OddsCell, RpiMove, RunDiff, shortTerm } from "./widgets";

describe("standings number formats", () => {
  it.each([
    [{ conf_w: 9, conf_l: 3 }, "1"],
    [{ conf_w: 10, conf_l: 3 }, "0.5"],
    [{ conf_w: 10, conf_l: 2 }, "\u2014"],
    [{ conf_w: 11, conf_l: 1 }, "\u2014"],
  ])("games behind a 10-2 leader for %o is %s", (row, text) => {
    expect(formatGamesBehind(gamesBehind(row, { conf_w: 10, conf_l: 2 }))).toBe(text);
  });

  it.each([
    [0, "\u2014"],
    [-0.1, "\u2014"],
    [0.004, "<1%"],
    [0.005, "1%"],
    [0.5, "50%"],
    [0.996, ">99%"],
    [1, "100%"],
  ])("odds %s read %s", (p, text) => expect(formatOddsPct(p)).toBe(text));

  it("writes RPI values and win percentages without the leading zero", () => {
    expect(formatRpi(0.5432)).toBe(".5432");
    expect(formatRpi(null)).toBe("\u2014");
    expect(formatWinPct(2, 1)).toBe(".667");
    expect(formatWinPct(5, 0)).toBe("1.000");
    expect(formatWinPct(0, 0)).toBe("---");
  });
});

describe("column headings over one number", () => {
  it.each([
    ["Omaha", "Omaha"],
    ["Final Eight", "Final Eight"],
    ["Championship Series", "Series"],
    ["College World Series", "Series"],
    ["Finalissima", "Finalissima"],
  ])("shortens %s to %s", (term, label) => {
    expect(shortTerm(term)).toBe(label);
  });
});

describe("standings cells", () => {
  it("shows the RPI move from the prior rank, or the rank alone", () => {
    expect(render(<RpiMove rank={9} prior={12} />).container.textContent).toBe("9↑3");
    expect(render(<RpiMove rank={9} prior={7} />).container.querySelector(".bad")?.textContent).toBe("↓2");
    expect(render(<RpiMove rank={9} prior={null} />).container.textContent).toBe("9");
    expect(render(<RpiMove rank={null} prior={4} />).container.textContent).toBe("\u2014");
  });

  it("draws the run differential from the centre, scaled by the widest", () => {
    const up = render(<RunDiff diff={20} widest={40} />).container;
    expect(up.textContent).toBe("+20");
    expect((up.querySelector(".diff-bar.good") as HTMLElement).style.cssText).toContain("width: 25%");
    const down = render(<RunDiff diff={-40} widest={40} />).container;
    expect(down.textContent).toBe("\u221240");
    expect((down.querySelector(".diff-bar.bad") as HTMLElement).style.right).toBe("50%");
    expect(render(<RunDiff diff={0} widest={0} />).container.querySelector(".diff-bar")).toBeNull();
  });

  it("shows a dot for missing odds and a faint dash for none", () => {
    expect(render(<OddsCell value={undefined} />).container.textContent).toBe("·");
    expect(render(<OddsCell value={0} />).container.querySelector(".odds.faint")).not.toBeNull();
  });
});

const game = (id: number, extra: Partial<ScheduleRow>): ScheduleRow => ({
  id,
  day: id,
  week: 1,
  weekday: "Fri",
  stage: "regular",
  home: true,
  conference: true,
  opponent_id: 2,
  opponent: "Birch",
  runs_for: null,
  runs_against: null,
  ...extra,
});

describe("schedule reads of the detail panel", () => {
  it("groups the unplayed conference games into series by week, opponent and side", () => {
    const schedule = [
      game(1, { runs_for: 3, runs_against: 2 }),
      game(2, {}),
      game(3, {}),
      game(4, { home: false }),
      game(5, { conference: false, week: 2 }),
      game(6, { week: 2, opponent_id: 3, opponent: "Cedar" }),
      game(7, { week: 3, opponent_id: 3, opponent: "Cedar", stage: "conference" }),
    ];
    expect(remainingSeries(schedule).map((s) => [s.week, s.opponent, s.home, s.games])).toEqual([
      [1, "Birch", true, 2],
      [1, "Birch", false, 1],
      [2, "Cedar", true, 1],
    ]);
  });

  it("keeps the last ten scored games in schedule order", () => {
    const schedule = Array.from({ length: 14 }, (_, i) => game(i + 1, i < 12 ? { runs_for: i, runs_against: 1 } : {}));
    expect(lastTen(schedule).map((g) => g.id)).toEqual([3, 4, 5, 6, 7, 8, 9, 10, 11, 12]);
  });
});

describe("compact conference standings", () => {
  it("writes percentages, games behind the leader and the RPI rank", () => {
    const rows = [line(1, "Alder", { conf_w: 2, conf_l: 1, w: 2, l: 1, rpi_rank: 4 }), line(2, "Birch", { conf_w: 1, conf_l: 2, w: 0, l: 0 })];
    const { container } = render(<DataTable columns={compactStandingsColumns(rows[0])} rows={rows} rowKey={(r) => r.program_id} />);
    const cells = [...container.querySelectorAll("tbody tr")].map((tr) => [...tr.querySelectorAll("td")].map((td) => td.textContent));
    expect(cells).toEqual([
      ["Alder", "2-1", ".667", "\u2014", "2-1", ".667", "4"],
      ["Birch", "1-2", ".333", "1", "0-0", "---", "\u2014"],
    ]);
  });
});
