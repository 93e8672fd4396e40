import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { sortRows } from "../../controls/DataTable";
import { season } from "../testSeasons";
import { SeasonColumns } from "./SeasonColumns";

const column = (key: string) => SeasonColumns.find((c) => c.key === key)!;
const cell = (key: string, row = season()) => render(<>{column(key).render!(row)}</>).container.textContent;

describe("season columns", () => {
  it.each([
    ["rec", "30-20"],
    ["rs", "5.0"],
    ["ra", "4.0"],
    ["rd", "+50"],
    ["crec", "12-8"],
    ["crank", "3rd"],
    ["rpi", "40"],
    ["finish", "Regional"],
  ])("shows %s as %s", (key, text) => {
    expect(cell(key)).toBe(text);
  });

  it.each([
    [1, "1st"],
    [2, "2nd"],
    [11, "11th"],
    [12, "12th"],
    [13, "13th"],
    [21, "21st"],
    [101, "101st"],
    [111, "111th"],
  ])("writes conference rank %i as %s", (rank, text) => {
    expect(cell("crank", season({ conf_rank: rank }))).toBe(text);
  });

  it("shows a negative run difference without a plus, a missing RPI as a dash, and a season without games per one game", () => {
    expect(cell("rd", season({ runs_for: 100, runs_against: 130 }))).toBe("-30");
    expect(cell("rd", season({ runs_for: 100, runs_against: 100 }))).toBe("0");
    expect(cell("rpi", season({ rpi_rank: null }))).toBe("—");
    expect(cell("rs", season({ w: 0, l: 0, runs_for: 0 }))).toBe("0.0");
  });

  // The data table sorts a numeric column descending on its first click.
  it.each([
    ["ra", [{ runs_against: 250 }, { runs_against: 150 }, { runs_against: 200 }], [2, 3, 1]],
    ["crank", [{ conf_rank: 5 }, { conf_rank: 1 }, { conf_rank: 3 }], [2, 3, 1]],
    ["rpi", [{ rpi_rank: null }, { rpi_rank: 120 }, { rpi_rank: 4 }], [3, 2, 1]],
    ["finish", [{ finish: "super" }, { finish: "champion" }, { finish: "none" }], [2, 1, 3]],
    ["rec", [{ w: 20, l: 30 }, { w: 40, l: 10 }, { w: 0, l: 0 }], [2, 1, 3]],
    ["prestige", [{ prestige_after: 40 }, { prestige_after: 70 }, { prestige_after: 55 }], [2, 3, 1]],
  ] as const)("puts the best team first when %s is sorted descending", (key, overs, order) => {
    const rows = overs.map((o, i) => season({ program_id: i + 1, ...o }));
    expect(sortRows(rows, column(key), true).map((r) => r.program_id)).toEqual(order);
  });

  it("keeps unranked seasons last among themselves in their given order", () => {
    const rows = [season({ program_id: 1, rpi_rank: null }), season({ program_id: 2, rpi_rank: 9 }), season({ program_id: 3, rpi_rank: null })];
    expect(sortRows(rows, column("rpi"), true).map((r) => r.program_id)).toEqual([2, 1, 3]);
  });

  it("marks a champion's finish good and shows the prestige change beside the prestige", () => {
    const { container } = render(<>{column("finish").render!(season({ finish: "champion" }))}</>);
    expect(container.querySelector(".good")).toHaveTextContent("National Champion");
    expect(cell("prestige", season({ prestige_before: 55, prestige_after: 52 }))).toBe("52 −3");
  });
});
