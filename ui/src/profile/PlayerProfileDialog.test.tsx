import { fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { BattingCounts, PitchingCounts } from "../stats/teamStats";
import { PlayerProfileDialog } from "./PlayerProfileDialog";
import type { CareerSeason, GameLogEntry, PlayerProfile } from "./profileTypes";

const noBatting: BattingCounts = { g: 0, pa: 0, ab: 0, r: 0, h: 0, doubles: 0, triples: 0, hr: 0, rbi: 0, bb: 0, so: 0, hbp: 0, sb: 0, cs: 0, sf: 0 };
const noPitching: PitchingCounts = { g: 0, gs: 0, w: 0, l: 0, sv: 0, outs: 0, h: 0, r: 0, er: 0, bb: 0, so: 0, hr: 0, hbp: 0, fip_base: 0 };

function season(year: number, batting: Partial<BattingCounts>, pitching: Partial<PitchingCounts> = {}): CareerSeason {
  return { year, program_id: 4, school: "Ridge", class: "SO", batting: { ...noBatting, ...batting }, pitching: { ...noPitching, ...pitching }, war: 1 };
}

function profile(fields: Partial<PlayerProfile>): PlayerProfile {
  return {
    id: 9,
    first_name: "Cal",
    last_name: "Drury",
    position: "SS",
    playing: null,
    class: "SO",
    status: "rostered",
    bats: "R",
    throws: "R",
    hometown: "Tulsa",
    home_state: "OK",
    program: { id: 4, school: "Ridge", nickname: "Hawks", conference: "MAG", colors: { primary: "#113355", secondary: "#ddaa33" } },
    stars: null,
    national_rank: null,
    position_rank: null,
    recruit_position: null,
    signed: null,
    potential: "B",
    ovr: 61,
    ratings: [60, 55, 50, 65, 30, 62, 40, 58],
    seasons: [],
    fielding: [],
    games: [],
    rating_history: [],
    honors: [],
    booster: null,
    ...fields,
  };
}

function game(id: number, week: number, stage: string, won: boolean): GameLogEntry {
  return {
    game_id: id,
    week,
    weekday: "Fri",
    stage,
    home: true,
    opponent: "Vale",
    opponent_id: 5,
    runs_for: won ? 5 : 1,
    runs_against: won ? 2 : 3,
    batting: { position: "SS", ab: 4, r: 1, h: 2, doubles: 0, triples: 0, hr: 1, rbi: 2, bb: 0, so: 1, sb: 0 },
    pitching: null,
  };
}

async function show(p: PlayerProfile) {
  vi.spyOn(api, "playerProfile").mockResolvedValue(p);
  render(<PlayerProfileDialog id={p.id} version={0} onClose={() => {}} />);
  return screen.findByRole("dialog", { name: `${p.first_name} ${p.last_name}` });
}

const fact = (dialog: HTMLElement, term: string) => within(dialog).getByText(term).nextElementSibling?.textContent;

beforeEach(() => localStorage.clear());

describe("player profile", () => {
  it("withholds a recruit's ratings and shows his stars", async () => {
    const dialog = await show(
      profile({ status: "recruit", class: "--", program: null, potential: null, ovr: null, ratings: null, stars: 4 }),
    );
    expect(within(dialog).getByText("Recruit", { selector: ".status-chip" })).toBeInTheDocument();
    expect(within(dialog).getByText("Recruit", { selector: ".label" })).toBeInTheDocument();
    expect(within(dialog).getByTitle("Not scouted")).toHaveTextContent("?");
    expect(within(dialog).getByText("Scouting reports are on the Recruiting screen.")).toBeInTheDocument();
    expect(within(dialog).getByText("No college games yet")).toBeInTheDocument();
    expect(within(dialog).queryByRole("group", { name: "Career stats" })).toBeNull();
    expect(fact(dialog, "Class")).toBe("—");
  });

  it("shows a signed incoming freshman with his class and ranks", async () => {
    const dialog = await show(
      profile({ status: "incoming", class: "IN", stars: 3, signed: [2028, 2], position_rank: 3, national_rank: 41, recruit_position: "SS" }),
    );
    expect(within(dialog).getByText("Arrives next season")).toBeInTheDocument();
    expect(fact(dialog, "Class")).toBe("Incoming");
    expect(fact(dialog, "Signed")).toBe("2028 · Wave 2");
    expect(within(dialog).getByText("Class of 2028")).toBeInTheDocument();
    expect(within(dialog).getByText("#3 SS · #41 overall")).toBeInTheDocument();
  });

  it("sums a Career row from two seasons and shows the playing position", async () => {
    const dialog = await show(
      profile({ playing: "2B", seasons: [season(2027, { g: 10, ab: 10, h: 3 }), season(2028, { g: 20, ab: 30, h: 13 })] }),
    );
    expect(fact(dialog, "Position")).toBe("2B · listed SS");
    const rows = within(dialog).getAllByRole("row");
    const career = rows.find((r) => r.textContent?.startsWith("Career"));
    // 16 hits in 40 at bats, not the mean of .300 and .433.
    expect(career?.textContent).toContain(".400");
    // At 2B the catcher's and outfielder's gloves do not matter.
    const dimmed = [...dialog.querySelectorAll(".profile-rating.dim .label")].map((el) => el.textContent);
    expect(dimmed).toEqual(["C Gl", "OF Gl"]);
  });

  it("shows a pitcher's stored fielding view as Standard and keeps the stored value", async () => {
    localStorage.setItem("profile.careerTab", "fielding");
    const dialog = await show(
      profile({ position: "SP", ratings: [60, 60, 60, 60, 60], seasons: [season(2027, {}, { g: 5, outs: 30, er: 5 })] }),
    );
    const views = within(dialog).getByRole("group", { name: "Career stats" });
    expect(within(views).queryByRole("button", { name: "Fielding" })).toBeNull();
    expect(within(views).getByRole("button", { name: "Standard" })).toHaveAttribute("aria-pressed", "true");
    expect(localStorage.getItem("profile.careerTab")).toBe("fielding");
    fireEvent.click(within(views).getByRole("button", { name: "Advanced" }));
    expect(localStorage.getItem("profile.careerTab")).toBe("advanced");
  });

  it("groups the game log by week and opens on the tournament that follows", async () => {
    const dialog = await show(
      profile({ seasons: [season(2027, { g: 3 })], games: [game(1, 1, "regular", true), game(2, 2, "regular", false), game(3, 8, "conference", true)] }),
    );
    const weeks = dialog.querySelectorAll(".gamelog-week");
    expect([...weeks].map((w) => w.textContent)).toEqual(["11-0", "20-1", "CT1-0"]);
    expect(weeks[2]).toHaveAttribute("aria-pressed", "true");
    expect(within(dialog).getByRole("button", { name: "Next week" })).toBeDisabled();
    fireEvent.click(within(dialog).getByRole("button", { name: "Previous week" }));
    expect(weeks[1]).toHaveAttribute("aria-pressed", "true");
    expect(within(dialog).getByText("2-for-4, 1 HR, 2 RBI")).toBeInTheDocument();
  });

  it("shows a failed request in the frame labelled Player and loads again on Retry", async () => {
    vi.spyOn(api, "playerProfile").mockRejectedValueOnce("save file is damaged: no player 77").mockResolvedValue(profile({}));
    render(<PlayerProfileDialog id={77} version={0} onClose={() => {}} />);
    const dialog = screen.getByRole("dialog", { name: "Player" });
    expect(await within(dialog).findByText("save file is damaged: no player 77")).toBeInTheDocument();
    fireEvent.click(within(dialog).getByRole("button", { name: "Retry" }));
    expect(await screen.findByRole("dialog", { name: "Cal Drury" })).toBeInTheDocument();
  });
});
