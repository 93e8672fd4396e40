import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api, type Rules } from "../frame/api";
import { renameTerms } from "../format/naming";
import { oddsLines } from "./PreviewParts";
import { SeasonPreviewScreen } from "./SeasonPreviewScreen";
import type { Projection, SeasonPreview } from "./types";

afterEach(() => vi.restoreAllMocks());

const projection: Projection = {
  wins: 30,
  losses: 26,
  conf_wins: 16,
  conf_losses: 14,
  conf_place: 4,
  win_counts: Array.from({ length: 57 }, (_, n) => (n >= 26 && n <= 34 ? 1 : 0)),
  conf_title: 0.75,
  conf_tournament: 0.25,
  field: 0.5,
  national_seed: 0.02,
  super_regional: 0.01,
  cws: 0.0001,
  champion: 0,
};

const player = (id: number) => ({ id, name: `Player ${id}`, position: "SS", class: "JR", ovr: 55, line: ".300", war: 1.25 });

const preview: SeasonPreview = {
  year: 2027,
  school: "Alder",
  conference: "SEC",
  poll_rank: 26,
  conf_poll_rank: 3,
  conf_size: 12,
  power: 55.4,
  power_rank: 21,
  units: [{ label: "Lineup", value: 56.2, national: 11, conference: 2, last: 55.9 }],
  projection,
  conference_table: [],
  last: null,
  last_regular: null,
  last_poll_rank: null,
  schedule: [],
  sos_rank: 12,
  home_games: 28,
  away_games: 28,
  ranked_series: 4,
  returning: 25,
  newcomers: [],
  departures: Array.from({ length: 8 }, (_, i) => player(i + 1)),
  war_returning: 0.62,
  lineup: [],
  staff: [],
  breakouts: [],
  outlook: ["Picked third in the SEC."],
};

describe("oddsLines", () => {
  const labels = (rules: Pick<Rules, "field" | "conference_tournaments">) => oddsLines(projection, rules).map((l) => l.label);
  it("follows the league's rounds", () => {
    expect(labels({ field: 64, conference_tournaments: "none" })).not.toContain("Conference tournament");
    expect(labels({ field: 32, conference_tournaments: "standard" })).not.toContain("Super regional");
    const sixteen = oddsLines(projection, { field: 16, conference_tournaments: "standard" });
    expect(sixteen.find((l) => l.label === "Super regional")?.title).toBe("Made the field");
    expect(sixteen.find((l) => l.label === "National seed")?.title).toBe("A top-8 seed");
    expect(oddsLines(projection, { field: 64, conference_tournaments: "standard" }).find((l) => l.label === "National seed")?.title).toBe(
      "A top-16 seed, hosting a regional",
    );
  });
});

describe("SeasonPreviewScreen", () => {
  it("shows the hero, the odds as lines and the capped lists", async () => {
    vi.spyOn(api, "seasonPreview").mockResolvedValue(preview);
    vi.spyOn(api, "mandate").mockRejectedValue("no mandate");
    vi.spyOn(api, "leagueRules").mockRejectedValue("no rules");
    const onLineup = vi.fn();
    const { container } = render(<SeasonPreviewScreen eyebrow="2027" actions={null} version={0} onLineup={onLineup} />);
    expect(await screen.findByText("NR")).toBeTruthy();
    const lines = [...container.querySelectorAll(".preview-odds li")].map((li) => li.textContent);
    expect(lines).toEqual([
      "Conference title\u2212300",
      "Conference tournament+300",
      `${renameTerms("NCAA field")}EVEN`,
      "National seed+4900",
      "Super regional+10000",
      `${renameTerms("Omaha")}+50000`,
      "National titleOTB",
    ]);
    expect(container.querySelector(".preview-odds .favourite")?.textContent).toBe("\u2212300");
    expect(container.querySelectorAll(".preview-panel .preview-list li")).toHaveLength(6);
    expect(screen.getByText("8")).toBeTruthy();
    expect(screen.getByText("25 returning · 0 new · 62% of WAR back")).toBeTruthy();
    expect(screen.getByText("Even with last year")).toBeTruthy();
    expect(screen.getByText("No schedule")).toBeTruthy();
    expect(container.querySelector(".mandate-strip")).toBeNull();
    fireEvent.click(screen.getAllByRole("button", { name: "Edit" })[0]!);
    expect(onLineup).toHaveBeenCalled();
  });

  it("shows the failure above the last preview on a reload", async () => {
    const load = vi.spyOn(api, "seasonPreview").mockResolvedValue(preview);
    vi.spyOn(api, "mandate").mockResolvedValue(null);
    vi.spyOn(api, "leagueRules").mockRejectedValue("no rules");
    const { rerender } = render(<SeasonPreviewScreen eyebrow="2027" actions={null} version={0} onLineup={() => undefined} />);
    await screen.findByText("NR");
    load.mockRejectedValue("choose a program first");
    rerender(<SeasonPreviewScreen eyebrow="2027" actions={null} version={1} onLineup={() => undefined} />);
    expect(await screen.findByText("choose a program first")).toBeTruthy();
    expect(screen.getByText("NR")).toBeTruthy();
  });
});
