import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { ShellScreenProps } from "../frame/shell/types";
import { StatsScreen } from "./StatsScreen";
import { StatTable } from "./StatTables";
import type { HitterSeasonLine, PitcherSeasonLine, TeamFieldingRow, TeamStatsReply } from "./teamStats";

const batter = (id: number, name: string, counts: Partial<HitterSeasonLine>): HitterSeasonLine => ({
  player_id: id,
  name,
  position: "SS",
  g: 1,
  pa: 1,
  ab: 0,
  r: 0,
  h: 0,
  doubles: 0,
  triples: 0,
  hr: 0,
  rbi: 0,
  bb: 0,
  so: 0,
  hbp: 0,
  sb: 0,
  cs: 0,
  sf: 0,
  war: 0,
  ...counts,
});

const pitcher = (id: number, name: string, counts: Partial<PitcherSeasonLine>): PitcherSeasonLine => ({
  player_id: id,
  name,
  position: "RP",
  g: 1,
  gs: 0,
  w: 0,
  l: 0,
  sv: 0,
  outs: 0,
  h: 0,
  r: 0,
  er: 0,
  bb: 0,
  so: 0,
  hr: 0,
  hbp: 0,
  fip_base: 0,
  war: 0,
  ...counts,
});

const fielder = (id: number, name: string, position: string): TeamFieldingRow => ({
  player_id: id,
  name,
  year: 2027,
  program_id: 1,
  position,
  g: 10,
  pa: 40,
  outs: 90,
  po: 20,
  a: 5,
  e: 1,
  oaa: 0.5,
  fld: 1.2,
  rng: 0.4,
  arm: 0.3,
  frm: 1.7,
});

const reply: TeamStatsReply = {
  batting: [
    batter(1, "Ames Reed", { pa: 2, ab: 0, bb: 0, war: -0.04 }),
    batter(2, "Bo Cole", { pa: 40, ab: 36, h: 12, bb: 4, doubles: 2, hr: 1, war: 1.26 }),
  ],
  pitching: [
    pitcher(3, "Cy Hale", { outs: 0, h: 2, er: 2 }),
    pitcher(4, "Dee Park", { outs: 27, h: 6, er: 3, bb: 0, so: 9 }),
    pitcher(5, "Eli Fox", { outs: 30, h: 8, er: 5, bb: 3, so: 6 }),
  ],
  fielding: [fielder(1, "Ames Reed", "SS"), fielder(6, "Gus Webb", "C")],
};

/** Cell texts of one column, in row order. */
function column(label: string): string[] {
  const table = screen.getByRole("table");
  const heads = within(table).getAllByRole("columnheader").map((th) => th.textContent?.replace(/[^\x20-\x7e]/g, "").trim());
  const at = heads.indexOf(label);
  return within(table)
    .getAllByRole("row")
    .slice(1)
    .map((tr) => tr.children[at]?.textContent ?? "");
}

const names = () => column("Name");
const sortBy = (label: RegExp) =>
  fireEvent.click(within(screen.getByRole("columnheader", { name: label })).getByRole("button"));

describe("stat tables", () => {
  it("shows the rate rules of hitters without at bats", () => {
    render(<StatTable reply={reply} group="batting" detail="standard" />);
    expect(names()).toEqual(["Bo Cole", "Ames Reed"]);
    expect(column("AVG")).toEqual([".333", "---"]);
    expect(column("OBP")).toEqual([".400", ".000"]);
    expect(column("SLG")).toEqual([".472", ".000"]);
    expect(column("WAR")).toEqual(["1.3", "0.0"]);
  });

  it("leaves advanced rates without a denominator as --- and sorts them below every value", () => {
    render(<StatTable reply={reply} group="batting" detail="advanced" />);
    expect(column("ISO")).toEqual([".139", "---"]);
    expect(column("BB%")).toEqual(["10.0%", "0.0%"]);
    // A numeric column sorts descending first, then ascending.
    sortBy(/ISO/);
    expect(names()).toEqual(["Bo Cole", "Ames Reed"]);
    sortBy(/ISO/);
    expect(names()).toEqual(["Ames Reed", "Bo Cole"]);
  });

  it("shows a pitcher without outs as 0.0 IP with ERA and WHIP of ---, sorted as 99", () => {
    render(<StatTable reply={reply} group="pitching" detail="standard" />);
    expect(names()).toEqual(["Eli Fox", "Dee Park", "Cy Hale"]);
    expect(column("IP")).toEqual(["10.0", "9.0", "0.0"]);
    expect(column("ERA")).toEqual(["4.50", "3.00", "---"]);
    expect(column("WHIP")).toEqual(["1.10", "0.67", "---"]);
    expect(column("K/9")).toEqual(["5.4", "9.0", "---"]);
    sortBy(/ERA/);
    sortBy(/ERA/);
    expect(column("ERA")).toEqual(["3.00", "4.50", "---"]);
    sortBy(/WHIP/);
    sortBy(/WHIP/);
    expect(names()).toEqual(["Dee Park", "Eli Fox", "Cy Hale"]);
  });

  it("leaves K/BB without walks as --- below every pitcher with a value", () => {
    render(<StatTable reply={reply} group="pitching" detail="advanced" />);
    sortBy(/K\/BB/);
    expect(column("K/BB")).toEqual(["2.00", "---", "---"]);
    expect(names()[0]).toBe("Eli Fox");
  });

  it("shows framing on catchers' rows only", () => {
    render(<StatTable reply={reply} group="fielding" detail="standard" />);
    const byName = Object.fromEntries(names().map((n, i) => [n, column("Frm")[i]]));
    expect(byName).toEqual({ "Ames Reed": "", "Gus Webb": "1.7" });
    expect(column("FPct")).toEqual([".962", ".962"]);
  });
});

describe("Stats screen", () => {
  const props = { programId: 7, eyebrow: "2027", actions: null, version: 0, colors: null } as unknown as ShellScreenProps;

  it("says no games were played before the first game", async () => {
    vi.spyOn(api, "teamStats").mockResolvedValue({ batting: [], pitching: [], fielding: [] });
    render(<StatsScreen {...props} />);
    expect(await screen.findByText("No games played")).toBeInTheDocument();
  });

  it("switches groups and hides the detail selector for fielding", async () => {
    vi.spyOn(api, "teamStats").mockResolvedValue(reply);
    render(<StatsScreen {...props} />);
    await screen.findByText("Bo Cole");
    fireEvent.click(within(screen.getByRole("group", { name: "Stat group" })).getByRole("button", { name: "Fielding" }));
    expect(screen.queryByRole("group", { name: "Stat detail" })).toBeNull();
    expect(screen.getByText("Gus Webb")).toBeInTheDocument();
  });

  it("shows a failed load as its error", async () => {
    vi.spyOn(api, "teamStats").mockRejectedValue("no save is open");
    render(<StatsScreen {...props} />);
    expect(await screen.findByText("no save is open")).toBeInTheDocument();
  });
});
