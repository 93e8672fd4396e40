import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { ShellScreenProps } from "../frame/shell/types";
import type { CoachEffects, EvaluationReply, JobOffer } from "./careerTypes";
import { CoachRatingsWidget } from "./CoachRatingsWidget";
import { EvaluationScreen } from "./EvaluationScreen";

function offer(id: number, school: string, status: JobOffer["status"] = "open"): JobOffer {
  return {
    program_id: id, school, nickname: "Owls", conference: "MAG", prestige: 61, team_ovr: 58, w: 30, l: 25,
    finish: "regional", opened: "fired", status,
  };
}

function evaluation(over: Partial<EvaluationReply> = {}): EvaluationReply {
  return {
    year: 2027, school: "Old State", expectation: 52.4, score: 60.6, goal: { kind: "tournament", rpi: 64 },
    rpi: 22, finish: "regional", w: 38, l: 20, class_rank: 12, expected_class_rank: 20, recruiting: 2.26,
    grade: 8.04, verdict: "exceeded", grades: [8.04, 0, -3.26], security_before: 50, security: 58, status: "stable",
    seasons: 3, fired: false, firing: true, moved_to: null, offers: [offer(9, "New Tech")],
    invites: {
      on: true, next: null, champion: true, from: "Big Sky",
      invites: [
        {
          conference_id: 4, abbrev: "ACX", name: "Atlantic Coast", members: 12, prestige: 71.25, payout: 1_250_000,
          current_payout: 950_000, travel: 400_000, current_travel: 300_000, exit_fee: 500_000, swap_id: 5,
          swap_school: "Far College", status: "open",
        },
      ],
    },
    carousel: [], points: 2, coach: { recruiting: 40, scouting: 50, development: 30, points: 2 }, ...over,
  };
}

const effects: CoachEffects = { pitches: 3, budget: 12, scouts: 2, picks: 1, next: [45, null, 35] };

const props = {
  eyebrow: "2027",
  actions: null,
  version: 0,
  colors: null,
  onGame: vi.fn(),
  onChange: vi.fn(),
  onRevealed: vi.fn(),
} as unknown as ShellScreenProps;

beforeEach(() => {
  vi.spyOn(api, "coachEffects").mockImplementation(async ([r]) => ({ ...effects, pitches: r >= 41 ? 4 : 3 }) as never);
});
afterEach(() => vi.restoreAllMocks());

const band = () => document.querySelector(".verdict-band") as HTMLElement;

describe("evaluation screen", () => {
  it("shows the verdict, tiles and signed grades of a kept coach", async () => {
    vi.spyOn(api, "evaluation").mockResolvedValue(evaluation());
    render(<EvaluationScreen {...props} />);
    await screen.findByText("Exceeded");
    expect(band()).toHaveClass("good");
    expect(within(band()).getByText("Beat the mandate.")).toBeInTheDocument();
    expect(screen.getByText("+8.0 grade")).toBeInTheDocument();
    expect(screen.getByText("Regional · RPI 22nd")).toBeInTheDocument();
    expect(screen.getByText("12th class")).toBeInTheDocument();
    expect(screen.getByText("+8")).toHaveClass("good");
    // Zero reads as +0.0 in the good tone; a negative grade takes the typographic minus.
    expect(screen.getByText("+0.0")).toHaveClass("good");
    expect(screen.getByText("\u22123.3")).toHaveClass("bad");
    expect(screen.getByRole("meter", { name: "Job security" })).toHaveAttribute("aria-valuenow", "58");
    expect(screen.getByText("Conference invites")).toBeInTheDocument();
    expect(screen.getByText("Offers")).toBeInTheDocument();
  });

  it.each([
    [{ status: "danger", firing: true, verdict: "failed" }, "Well short of the mandate. Next miss is a firing."],
    [{ status: "danger", firing: false, verdict: "failed" }, "Well short of the mandate. Security at the bottom."],
    [{ status: "hot_seat", firing: true, verdict: "fell_short" }, "Short of the mandate. On the hot seat."],
  ] as const)("ends the verdict sentence by the security status (%o)", async (over, sentence) => {
    vi.spyOn(api, "evaluation").mockResolvedValue(evaluation(over as Partial<EvaluationReply>));
    render(<EvaluationScreen {...props} />);
    expect(await screen.findByText(sentence)).toBeInTheDocument();
    if (!over.firing && over.status === "danger") expect(screen.getByText(/Firing is off in this save\./)).toBeInTheDocument();
  });

  it("leaves a fired coach only the offers, and takes one with a confirmation", async () => {
    vi.spyOn(api, "evaluation").mockResolvedValue(evaluation({ fired: true, verdict: "failed", security: 10, status: "danger" }));
    const state = { phase: "postseason_wrap" };
    const accept = vi.spyOn(api, "acceptOffer").mockResolvedValue(state as never);
    const onGame = vi.fn();
    render(<EvaluationScreen {...props} onGame={onGame} />);
    expect(await screen.findByText("Fired after 3 seasons at Old State.")).toBeInTheDocument();
    expect(screen.getByText("Offers · Take one to continue")).toBeInTheDocument();
    expect(screen.queryByText("Conference invites")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Take Job" }));
    fireEvent.click(screen.getByRole("button", { name: "Leave Old State for New Tech" }));
    await waitFor(() => expect(onGame).toHaveBeenCalledWith(state));
    expect(accept).toHaveBeenCalledWith(9);
  });

  it("shows a moved coach the new job with invitations disabled", async () => {
    vi.spyOn(api, "evaluation").mockResolvedValue(
      evaluation({ moved_to: "New Tech", offers: [offer(9, "New Tech", "accepted"), offer(8, "Elm U", "declined")] }),
    );
    render(<EvaluationScreen {...props} />);
    expect(await screen.findByText("New Job")).toBeInTheDocument();
    expect(screen.getByText("Hired by New Tech.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Join" })).toBeDisabled();
    expect(screen.getByText("Accepted")).toHaveClass("good");
    expect(screen.getByText("Declined")).toBeInTheDocument();
  });

  it("shows a failing take above the page and keeps the button usable", async () => {
    vi.spyOn(api, "evaluation").mockResolvedValue(evaluation());
    vi.spyOn(api, "acceptOffer").mockRejectedValue("the offer is no longer open");
    render(<EvaluationScreen {...props} />);
    fireEvent.click(await screen.findByRole("button", { name: "Take Job" }));
    fireEvent.click(screen.getByRole("button", { name: "Leave Old State for New Tech" }));
    expect(await screen.findByText("the offer is no longer open")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Take Job" })).toBeEnabled();
  });
});

describe("coach ratings widget", () => {
  it("steps points, previews the effects and places them", async () => {
    const reply = { recruiting: 42, scouting: 50, development: 30, points: 0 };
    const spend = vi.spyOn(api, "spendCoachPoints").mockResolvedValue(reply as never);
    const onPlaced = vi.fn();
    render(<CoachRatingsWidget coach={{ recruiting: 40, scouting: 50, development: 30, points: 2 }} onPlaced={onPlaced} />);
    expect(screen.getByRole("button", { name: "Less Recruiting" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Place Points" })).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "More Recruiting" }));
    fireEvent.click(screen.getByRole("button", { name: "More Recruiting" }));
    expect(screen.getByRole("button", { name: "More Scouting" })).toBeDisabled();
    expect(screen.getByText("0 points to place")).toBeInTheDocument();
    // The new rating's effect beats the current one: shown in the good tone.
    expect(await screen.findByText("4 pitches a week")).toHaveClass("good");
    fireEvent.click(screen.getByRole("button", { name: "Place 2 Points" }));
    await waitFor(() => expect(onPlaced).toHaveBeenCalledWith(reply));
    expect(spend).toHaveBeenCalledWith([2, 0, 0]);
  });

  it("has no step buttons or footer without points, and still shows the effects", async () => {
    render(<CoachRatingsWidget coach={{ recruiting: 40, scouting: 50, development: 30, points: 0 }} onPlaced={() => {}} />);
    expect(await screen.findByText("3 pitches a week")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: /More/ })).toBeNull();
    expect(screen.queryByText(/to place/)).toBeNull();
    expect(screen.getByText("· next pick at 35")).toBeInTheDocument();
  });
});
