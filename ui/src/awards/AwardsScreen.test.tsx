import { fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { ShellScreenProps } from "../frame/shell/types";
import { AwardsScreen } from "./AwardsScreen";
import type { AwardCeremonyReply, AwardEntry, CoachFinalist } from "./awardTypes";
import { parseStatLine } from "./awardTypes";

const colors = { primary: "#113355", secondary: "#ddaa33" };

function entry(kind: string, player: number, name: string, program: number, conference: number | null = null): AwardEntry {
  return {
    year: 2027,
    kind,
    conference_id: conference,
    conference: conference === null ? null : "MAG",
    team: 1,
    slot: kind.endsWith("_of_year") ? null : "SS",
    player_id: player,
    name,
    position: "SS",
    class: "JR",
    program_id: program,
    school: `School ${program}`,
    nickname: "Hawks",
    colors,
    line: ".350, 12 HR, 60 RBI",
    face_key: null,
    extra_stats: [[".450", "OBP"]],
  };
}

function coach(rank: number, name: string, program: number): CoachFinalist {
  return {
    year: 2027, conference_id: null, rank, coach_id: rank, name, program_id: program, school: `School ${program}`,
    nickname: "Hawks", colors, w: 40, l: 20, rpi_rank: 5, finish: "super", poll_rank: null,
  };
}

// Three national Player of the Year finalists, one Pitcher of the Year finalist, no
// freshman award; two coach finalists; the user's program (7) has the pitcher.
const reply: AwardCeremonyReply = {
  coach_finalists: [coach(1, "Ray Zane", 8), coach(2, "Al Moss", 7)],
  conference_id: 3,
  conference: "Magnolia Conference",
  finalists: [
    entry("player_of_year", 1, "Ben Young", 2),
    entry("player_of_year", 2, "Abe Hart", 3),
    entry("player_of_year", 3, "Cal Irwin", 4),
    entry("pitcher_of_year", 4, "Dan Ross", 7),
  ],
  awards: [entry("player_of_year", 2, "Abe Hart", 3), entry("pitcher_of_year", 4, "Dan Ross", 7), entry("gold_glove", 5, "Eli Park", 7)],
};

const props = {
  saveId: "s1",
  year: 2027,
  programId: 7,
  eyebrow: "2027",
  actions: null,
  version: 0,
  colors: null,
  openConference: () => {},
  onRevealed: () => {},
} as unknown as ShellScreenProps;

const toolbar = () => document.querySelector(".page-header") as HTMLElement;
const stage = () => document.querySelector(".ceremony-stage") as HTMLElement;

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(api, "awardCeremony").mockResolvedValue(reply);
});
afterEach(() => vi.restoreAllMocks());

describe("awards ceremony", () => {
  it("announces a step of several finalists, in last-name order", async () => {
    render(<AwardsScreen {...props} />);
    await screen.findByText("1 of 14");
    expect(within(stage()).getByText("3 finalists")).toBeInTheDocument();
    const names = [...stage().querySelectorAll(".award-name b")].map((b) => b.textContent);
    expect(names).toEqual(["Hart", "Irwin", "Young"]);
    fireEvent.click(within(toolbar()).getByRole("button", { name: "Announce Winner" }));
    expect(within(stage()).getByText("Winner", { selector: ".ceremony-sub" })).toBeInTheDocument();
    expect(stage().querySelector(".award-card.winner .award-name")?.textContent).toContain("Hart");
    expect(stage().querySelectorAll(".award-card.out")).toHaveLength(2);
    expect(within(toolbar()).getByRole("button", { name: "Next: Pitcher of the Year" })).toHaveFocus();
  });

  it("tells the shell which winners are in view: announced ones and the one a step shows at once", async () => {
    const onRevealed = vi.fn();
    render(<AwardsScreen {...props} onRevealed={onRevealed} />);
    await screen.findByText("1 of 14");
    const inView = () => new Set(onRevealed.mock.calls.flatMap(([keys]) => keys as string[]));
    expect(inView()).toEqual(new Set());
    fireEvent.click(within(toolbar()).getByRole("button", { name: "Announce Winner" }));
    expect(inView()).toEqual(new Set(["n-player_of_year"]));
    // One pitcher finalist: he is the winner as soon as the step shows.
    fireEvent.click(within(toolbar()).getByRole("button", { name: "Next: Pitcher of the Year" }));
    expect(inView()).toEqual(new Set(["n-player_of_year", "n-pitcher_of_year"]));
    fireEvent.click(within(toolbar()).getByRole("button", { name: "Skip to Winners" }));
    expect(inView().has("n-all_american")).toBe(true);
  });

  it("shows a single finalist as the winner at once and a missing award as not awarded", async () => {
    render(<AwardsScreen {...props} />);
    await screen.findByText("1 of 14");
    fireEvent.click(within(toolbar()).getByRole("button", { name: "Skip" }));
    expect(screen.getByText("2 of 14")).toBeInTheDocument();
    expect(within(stage()).getByText("Winner", { selector: ".ceremony-sub" })).toBeInTheDocument();
    expect(within(toolbar()).queryByRole("button", { name: "Announce Winner" })).toBeNull();
    // The program's pitcher is among its honors once the step is revealed.
    fireEvent.click(within(toolbar()).getByRole("button", { name: "Next: Freshman of the Year" }));
    expect(within(stage()).getByText("Not awarded")).toBeInTheDocument();
    const honors = screen.getByText("Your honors").closest("section") as HTMLElement;
    expect(within(honors).getByText("Dan Ross")).toBeInTheDocument();
    expect(within(honors).getByText("National Pitcher of the Year")).toBeInTheDocument();
    // Two coach finalists wait for their announcement.
    fireEvent.click(within(toolbar()).getByRole("button", { name: "Next: Coach of the Year" }));
    expect(within(toolbar()).getByRole("button", { name: "Announce Winner" })).toBeInTheDocument();
  });

  it("writes the shown key on the summary and opens there on the next visit", async () => {
    const first = render(<AwardsScreen {...props} />);
    await screen.findByText("1 of 14");
    fireEvent.click(within(toolbar()).getByRole("button", { name: "Skip to Winners" }));
    expect(within(toolbar()).getByRole("button", { name: "Replay" })).toBeInTheDocument();
    expect(localStorage.getItem("awards-shown:s1:2027")).toBe("1");
    const mine = screen.getByText("Your program").closest("section") as HTMLElement;
    // Tiles count the program's two honors (its coach came second); its players' cards list their labels.
    expect(within(mine).getByText("Honors").nextElementSibling).toHaveTextContent("2");
    expect(within(mine).getByText("National Fielding Award, SS", { selector: "li" })).toBeInTheDocument();
    expect(within(mine).getByText("National Pitcher of the Year", { selector: "li" })).toBeInTheDocument();
    first.unmount();

    render(<AwardsScreen {...props} />);
    const replay = await screen.findByRole("button", { name: "Replay" });
    fireEvent.click(replay);
    expect(screen.getByText("1 of 14")).toBeInTheDocument();
    expect(localStorage.getItem("awards-shown:s1:2027")).toBe("1");
  });

  it("starts at step 1 when local storage cannot be read", async () => {
    localStorage.setItem("awards-shown:s1:2027", "1");
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    render(<AwardsScreen {...props} />);
    expect(await screen.findByText("1 of 14")).toBeInTheDocument();
  });

  it("shows a failed load on the Awards page", async () => {
    vi.spyOn(api, "awardCeremony").mockRejectedValue("database error: locked");
    render(<AwardsScreen {...props} />);
    expect(await screen.findByText("database error: locked")).toBeInTheDocument();
  });
});

describe("stat lines", () => {
  it.each([
    [".382, 17 HR, 84 RBI", [[".382", "AVG"], ["17", "HR"], ["84", "RBI"]]],
    ["15-1 · 1.88 ERA", [["15-1", "W-L"], ["1.88", "ERA"]]],
    ["9 SV,  30 SO", [["9", "SV"], ["30", "SO"]]],
  ])("parses %s", (line, cells) => {
    expect(parseStatLine(line)).toEqual(cells);
  });
});
