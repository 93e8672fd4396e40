import { fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import { DevelopmentScreen } from "./DevelopmentScreen";
import { factorMultiplier, growthLine, summarize, type DevelopmentReport, type GrowthFactors, type ReportPlayer } from "./developmentReport";
import { player, rosterOf, shellProps } from "./testPlayers";

afterEach(() => vi.restoreAllMocks());

function reportPlayer(id: number, position: string, before: number, after: number, extra: Partial<ReportPlayer> = {}): ReportPlayer {
  return {
    player_id: id,
    name: `Player ${id}`,
    position,
    class: "SO",
    potential: "B",
    ovr_before: before,
    ovr_after: after,
    expected: 3.5,
    ratings: [],
    factors: null,
    ...extra,
  };
}

// A breakdown whose points add up to its gain: 3.5 + 0.3 − 0.1 + 0.2 − 0.4 + 0.5 + 0 = 4.0.
const factors: GrowthFactors = {
  points: { grade: 3.5, staff: 0.3, budget: -0.1, facility: 0.2, play: -0.4, roll: 0.5, ceiling: 0 },
  gain: 4.0,
  staff: 1.08,
  budget: 0.97,
  facility: 1.08,
  play: 0.95,
  roll: 1.12,
  facility_level: 3,
  share: 0.142,
};

function show(report: DevelopmentReport) {
  vi.spyOn(api, "developmentReport").mockResolvedValue(report);
  vi.spyOn(api, "playerHistory").mockResolvedValue([]);
  const roster = rosterOf([player("SS", { id: 1 })]);
  return render(<DevelopmentScreen {...shellProps({ roster })} />);
}

const headers = () => screen.getAllByRole("columnheader").map((th) => th.textContent);
const tile = (label: string) => screen.getByText(label, { selector: ".stat .label" }).closest<HTMLElement>(".stat")!;

describe("the development report's figures", () => {
  it("averages gains, finds the biggest and sums what the program added and bench time took", () => {
    const players = [
      reportPlayer(1, "SS", 50, 54, { factors }),
      reportPlayer(2, "SP", 40, 41, { factors: { ...factors, gain: 1.0, points: { ...factors.points, play: 0.2, staff: -0.5 } } }),
      reportPlayer(3, "C", 45, 45),
    ];
    const s = summarize(players);
    expect(s.averageGain).toBeCloseTo(5 / 3);
    expect(s.biggest?.player_id).toBe(1);
    // (0.3 − 0.1 + 0.2) + (−0.5 − 0.1 + 0.2); only the first lost bench time.
    expect(s.programAdded).toBeCloseTo(0);
    expect(s.lostToBench).toBeCloseTo(-0.4);
    expect(s.improved).toBe(2);
  });

  it("gives the ceiling the multiplier it made of the gain, 1 when nothing came before it", () => {
    const capped = { ...factors, gain: 3, points: { ...factors.points, ceiling: -1 } };
    expect(factorMultiplier(capped, "ceiling")).toBeCloseTo(0.75);
    expect(factorMultiplier({ ...factors, gain: 1, points: { ...factors.points, ceiling: 1 } }, "ceiling")).toBe(1);
  });

  it("writes the breakdown line with the pitcher's facility and playing time", () => {
    const line = (position: string) => growthLine(reportPlayer(1, position, 50, 54), factors).map((p) => p.text).join("");
    expect(line("SS")).toBe(
      "3.5 B · ×1.08 staff · ×0.97 budget · ×1.08 Indoor L3 · ×0.95 play time (14.2% of team PA) · ×1.12 roll",
    );
    expect(line("RP")).toContain("×1.08 Dev Center L3 · ×0.95 play time (14.2% of team outs)");
  });
});

describe("Development screen", () => {
  it("shows the empty state, an average of 0.0 and no biggest gain without players", async () => {
    show({ players: [], program: null });
    expect(await screen.findByText("No growth recorded", { selector: "main .empty-title" })).toBeInTheDocument();
    expect(screen.queryByRole("table")).toBeNull();
    expect(within(tile("Average gain")).getByText("0.0")).toBeInTheDocument();
    expect(within(tile("Biggest gain")).getByText("--")).toBeInTheDocument();
  });

  it("keeps a report without breakdowns to whole gains and the plain columns", async () => {
    show({ players: [reportPlayer(1, "SS", 50, 53), reportPlayer(2, "C", 48, 47)], program: null });
    await screen.findByRole("table");
    expect(headers()).toEqual(["Pos", "Name", "Pot", "Was", "Now", "Gain▾"]);
    expect(within(tile("Improved")).getByText("1 of 2")).toBeInTheDocument();
    expect(within(tile("Players")).getByText("2")).toBeInTheDocument();
    expect(within(tile("Biggest gain")).getByText("+3")).toBeInTheDocument();
    expect(screen.queryByText(/^Staff · /)).toBeNull();
    expect(screen.queryByRole("group", { name: "Units" })).toBeNull();
  });

  it("explains a breakdown by factor, in points or multipliers, with the waterfall beside", async () => {
    show({
      players: [reportPlayer(1, "SS", 50, 54, { factors }), reportPlayer(2, "SP", 40, 41)],
      program: { staff_rating: 62, budget: 450_000, staff: 1.08, money: 0.97, indoor: { level: 3, multiplier: 1.08 }, dev_center: null },
    });
    await screen.findByRole("table");
    expect(headers()).toEqual([
      "", "Program", "Season", "",
      "Pos", "Name", "Pot", "Was", "Now", "Grade", "Staff×1.08", "Budget×0.97", "Facility", "Play time", "Roll", "Ceiling", "Gain▾",
    ]);
    expect(screen.getByText("Staff · 62")).toBeInTheDocument();
    expect(screen.getByText("Budget · $450K")).toBeInTheDocument();
    expect(screen.queryByText(/^Dev Center · /)).toBeNull();
    const first = screen.getAllByRole("row")[2]!;
    expect(within(first).getByText("+0.2")).toBeInTheDocument();
    expect(within(first).getByText("L3 ×1.08")).toBeInTheDocument();
    expect(within(first).getByText("+4.0")).toBeInTheDocument();

    fireEvent.click(within(screen.getByRole("group", { name: "Units" })).getByRole("button", { name: "Multipliers" }));
    expect(within(first).getByText("×0.95")).toHaveClass("bad");
    expect(within(first).getByText("L3 +0.2")).toBeInTheDocument();

    const panel = screen.getByRole("complementary");
    expect(within(panel).getByRole("img", { name: /^Grade \+3\.5, Staff \+0\.3/ })).toBeInTheDocument();
    expect(within(panel).getByText("How he got there")).toBeInTheDocument();
  });

  it("shows no growth in the detail when the filter leaves no one", async () => {
    show({ players: [reportPlayer(1, "SS", 50, 53)], program: null });
    await screen.findByRole("table");
    fireEvent.click(within(screen.getByRole("group", { name: "Players" })).getByRole("button", { name: /Pitchers/ }));
    expect(within(screen.getByRole("complementary")).getByText("No growth recorded")).toBeInTheDocument();
  });
});
