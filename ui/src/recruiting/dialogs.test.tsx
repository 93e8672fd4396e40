import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LineChain } from "./LineChain";
import { PitchDialog } from "./PitchDialog";
import { SigningResults } from "./SigningResults";
import { linePlace, school } from "./testRows";
import type { Pitch, SigningReport, WeekReport } from "./types";
import { WeekReportDialog } from "./WeekReportDialog";
import { WaveHeader } from "./Headers";
import type { RecruitingState } from "./types";

// Every entrance and count shows its end state at once.
beforeEach(() => document.documentElement.setAttribute("data-motion", "reduce"));
afterEach(() => document.documentElement.removeAttribute("data-motion"));

const openPitch = (extra: Partial<Pitch> = {}): Pitch => ({
  recruit_id: 7,
  coach_id: 1,
  budget: 20,
  remaining: 5,
  gained: 0,
  status: "open",
  hand: [
    { cost: { min: 4, max: 6 }, effect: { min: 5, max: 8 } },
    { cost: { min: 3, max: 3 }, effect: { min: 2, max: 2 } },
    { cost: { min: 6, max: 7 }, effect: { min: 9, max: 12 } },
  ],
  plays: [],
  result: null,
  ...extra,
});

const snapshot = {
  interest: 40,
  rank: 4,
  lines: [1, 2, 3].map((id) => ({ program_id: id, school: `S${id}`, total: 70 - id * 5 })),
};

function pitchDialog(pitch: Pitch, onPlay = vi.fn(), onClose = vi.fn()) {
  render(
    <PitchDialog pitch={pitch} recruitName="Sam Bell" coachName="Pat" snapshot={snapshot} programId={99} busy={false} onPlay={onPlay} onClose={onClose} />,
  );
  return { onPlay, onClose };
}

describe("pitch dialog", () => {
  it("labels each card's bust chance for the budget left", () => {
    pitchDialog(openPitch());
    const labels = document.querySelectorAll(".pc-risk-label");
    expect([...labels].map((l) => l.textContent)).toEqual(["33%", "Safe", "Busts"]);
    expect([...document.querySelectorAll(".pc-name")].map((n) => n.textContent)).toEqual(["Campus Visit", "Phone Call", "Home Visit"]);
    expect(screen.getByRole("button", { name: /End Pitch/ })).toBeTruthy();
  });

  it("plays cards and banks by key, and closes only once settled", async () => {
    const { onPlay, onClose } = pitchDialog(openPitch({ gained: 6 }));
    await userEvent.keyboard("2");
    await userEvent.keyboard("b");
    expect(onPlay.mock.calls).toEqual([[1], [null]]);
    expect(screen.getByRole("button", { name: /Bank \+6/ })).toBeTruthy();
    await userEvent.keyboard("{Escape}");
    expect(onClose).not.toHaveBeenCalled();
  });

  it("shows a bust as the points lost while holding the old place", () => {
    pitchDialog(openPitch({ status: "busted", hand: null, gained: 9, remaining: -2, result: 0 }));
    expect(screen.getByText("Busted")).toBeTruthy();
    expect(screen.getByText("+9 lost · holds 4th")).toBeTruthy();
  });
});

const report = (extra: Partial<SigningReport> = {}): SigningReport => ({
  first_wave: 3,
  last_wave: 5,
  signed: [],
  lost: [],
  moves: [],
  national: [],
  national_count: 1234,
  class_before: { rank: 12, points: 300 },
  class_after: { rank: 9, points: 380 },
  done: false,
  ...extra,
});

describe("signing results", () => {
  it("names the waves it covers and counts the class up from 12th to 9th", () => {
    render(<SigningResults report={report()} board={[]} school="Home" onClose={() => {}} />);
    expect(screen.getByText(`Waves 3–5 · ${(1234).toLocaleString()} signed nationally`)).toBeTruthy();
    expect(screen.getByText("No Signings")).toBeTruthy();
    expect(screen.getByText("9th")).toBeTruthy();
    expect(screen.getByText("▲3")).toBeTruthy();
    expect(screen.getByText("New leads are up.")).toBeTruthy();
  });

  it("closes signing without signees and without a class box", () => {
    const done = report({ first_wave: 6, last_wave: 6, done: true, class_after: { rank: 40, points: 0 } });
    render(<SigningResults report={done} board={[]} school="Home" onClose={() => {}} />);
    expect(screen.getByText("Signing Complete")).toBeTruthy();
    expect(screen.getByText("Board cleared. Walk-ons fill open spots.")).toBeTruthy();
    expect(screen.queryByText("Class rank")).toBeNull();
    expect(screen.getByRole("button", { name: "Done" })).toBeTruthy();
  });
});

describe("line chain", () => {
  it("counts the schools ahead that it does not draw", () => {
    const { container } = render(<LineChain line={linePlace(6, ["A", "B", "C"], { next: school("D") })} />);
    const text = [...container.querySelectorAll(".line-chain > :not(.lc-sep)")].map((n) => n.textContent);
    expect(text).toEqual(["A2", "B2", "C2", "+2", "You", "D"]);
    expect(container.querySelector(".lc-next")?.getAttribute("title")).toBe("D is next behind you");
  });
});

const weekReport = (extra: Partial<WeekReport> = {}): WeekReport => ({
  week: 2,
  targets: 5,
  leading_before: 1,
  leading_after: 1,
  open_slots: 1,
  pitches: 0,
  gained: 0,
  busts: 0,
  moves: [],
  rivals: [],
  rival_pitches: 0,
  ...extra,
});

describe("week report", () => {
  it("says so when no race moved", () => {
    render(<WeekReportDialog report={weekReport()} onClose={() => {}} />);
    expect(screen.getByText("No races moved.")).toBeTruthy();
    expect(screen.getByText("1 open spot")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Week 3" })).toBeTruthy();
  });

  it("sorts moves into their sections and shows who passed the user", () => {
    const passedBy = [school("A"), school("B"), school("C")].map(({ school, colors }) => ({ school, colors }));
    const moves = [
      { recruit_id: 1, name: "Lost Lead", position: "C", stars: 3, before: 1, after: 4, passed_by: passedBy, passed: 0 },
      { recruit_id: 2, name: "Took Lead", position: "SS", stars: 4, before: 3, after: 1, passed_by: [], passed: 2 },
    ];
    render(<WeekReportDialog report={weekReport({ week: 4, moves, leading_after: 1, leading_before: 1 })} onClose={() => {}} />);
    const lost = screen.getByText("Lost the lead").closest("section")!;
    expect(within(lost).getByText("A")).toBeTruthy();
    expect(within(lost).getByText("+2")).toBeTruthy();
    const took = screen.getByText("Took the lead").closest("section")!;
    expect(within(took).getByText("Passed 2")).toBeTruthy();
    expect(screen.getByText("Week 4 · Lists locked")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Signing Day" })).toBeTruthy();
  });
});

describe("wave header", () => {
  it("refuses more picks than open spots", () => {
    const state = { signed: 2, open_slots: 3, on_board: 900, class: null } as unknown as RecruitingState;
    render(
      <WaveHeader
        state={state}
        leads={4}
        picks={4}
        label="Sign 4"
        title="4 recruits pick you first"
        recommended={false}
        busy={false}
        error={null}
        onSuggested={() => {}}
        onClear={() => {}}
        onWave={() => {}}
      />,
    );
    expect(screen.getByText("3 spots open")).toBeTruthy();
    expect((screen.getByRole("button", { name: "Sign 4" }) as HTMLButtonElement).disabled).toBe(true);
  });
});
