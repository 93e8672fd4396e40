import { fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { ShellScreenProps } from "../frame/shell/types";
import { CareerScreen, TURNED_DOWN_SHOWN } from "./CareerScreen";
import type { CareerReply, CareerSeason, Mandate } from "./careerTypes";
import { chartLayout, YEAR_Y } from "./gradeChartLayout";

const props = { eyebrow: "2028", actions: null, version: 0, colors: null, onChange: () => {} } as unknown as ShellScreenProps;

const stop = {
  program_id: 3, school: "Old State", first: 2026, last: null, w: 5, l: 3, titles: 0, omaha: 0, tournaments: 1,
  prestige_start: 50, prestige_end: 54, ended: null,
};

function season(year: number, grade: number, over: Partial<CareerSeason> = {}): CareerSeason {
  return {
    year, program_id: 3, school: "Old State", w: 40, l: 20, finish: "regional", rpi: 30, expectation: 50, score: 55,
    grade, verdict: grade >= 8 ? "exceeded" : grade >= -3 ? "met" : "failed", security: 55, fired: false, ...over,
  };
}

const mandate: Mandate = {
  goal: { kind: "omaha", rpi: 8 }, expectation: 70, rpi: null, pace: null, security: 40, status: "stable", seasons: 1, grace: 1, firing: true,
};

function career(over: Partial<CareerReply> = {}): CareerReply {
  return {
    name: "Sam Reed", seasons: [], stops: [stop], turned_down: [], reputation: 0, firing: true,
    coach: { recruiting: 40, scouting: 40, development: 40, points: 0 }, ...over,
  };
}

afterEach(() => vi.restoreAllMocks());

function mock(reply: CareerReply, m: Mandate | null = mandate) {
  vi.spyOn(api, "coachingCareer").mockResolvedValue(reply);
  vi.spyOn(api, "mandate").mockResolvedValue(m);
  vi.spyOn(api, "coachEffects").mockResolvedValue({ pitches: 3, budget: 12, scouts: 2, picks: 1, next: [null, null, null] });
}

describe("career page", () => {
  it("shows a first-season coach without grades", async () => {
    mock(career({ stops: [{ ...stop, w: 0, l: 0 }] }));
    render(<CareerScreen {...props} />);
    expect(await screen.findByText("Coach Sam Reed")).toBeInTheDocument();
    expect(screen.getByText("Graded at Season Review")).toBeInTheDocument();
    expect(screen.getByText("— · 0 seasons")).toBeInTheDocument();
    expect(screen.getByText("Your first grade comes at Season Review.")).toBeInTheDocument();
    expect(screen.queryByRole("img", { name: /Grade by season/ })).toBeNull();
    expect(screen.getByText("Protected this season")).toBeInTheDocument();
    expect(screen.getByText("Current")).toBeInTheDocument();
  });

  it("charts graded seasons and picks the newer best season on a tie", async () => {
    const fired = season(2028, -20, { fired: true, verdict: "failed" });
    mock(career({ seasons: [fired, season(2027, 9), season(2026, 9)], reputation: 61.6 }));
    render(<CareerScreen {...props} />);
    const chart = await screen.findByRole("img", { name: "Grade by season: 2026 +9, 2027 +9, 2028 \u221220" });
    expect(chart.querySelectorAll(".bar.bad")).toHaveLength(1);
    const best = screen.getByText("Best season").closest(".stat") as HTMLElement;
    expect(within(best).getByText("2027")).toBeInTheDocument();
    expect(screen.getByText("62")).toBeInTheDocument();
    expect(screen.getByText("Fired \u221220")).toBeInTheDocument();
  });

  it("shows the current job without a mandate between seasons, and no job once every stop ended", async () => {
    mock(career(), null);
    const view = render(<CareerScreen {...props} />);
    const job = (await screen.findByText("Current job")).closest(".section") as HTMLElement;
    expect(within(job).getByText("Old State")).toBeInTheDocument();
    expect(within(job).getByText("The next mandate comes with the preseason.")).toBeInTheDocument();
    expect(within(job).queryByRole("meter", { name: "Job security" })).toBeNull();
    view.unmount();

    mock(career({ stops: [{ ...stop, last: 2027, ended: "fired" }] }));
    render(<CareerScreen {...props} />);
    expect(await screen.findByText("Between jobs.")).toBeInTheDocument();
  });
});

describe("offers turned down", () => {
  it("keeps the count, shows the newest few and the rest one click away", async () => {
    const turned_down = Array.from({ length: 30 }, (_, i) => ({ year: 2060 - Math.floor(i / 3), program_id: i + 10, school: `School ${i}`, prestige: 70 - i }));
    mock(career({ turned_down }));
    render(<CareerScreen {...props} />);
    const section = (await screen.findByText("Offers turned down")).closest(".section") as HTMLElement;
    expect(within(section).getByText("30")).toBeInTheDocument();
    const rows = () => within(section).getAllByRole("listitem").map((li) => li.textContent);
    expect(rows()).toHaveLength(TURNED_DOWN_SHOWN);
    expect(rows()[0]).toBe("2060 School 0 Prestige 70");
    fireEvent.click(within(section).getByRole("button", { name: "Show all 30" }));
    expect(rows()).toHaveLength(30);
    expect(rows()[29]).toBe("2051 School 29 Prestige 41");
    fireEvent.click(within(section).getByRole("button", { name: `Show the latest ${TURNED_DOWN_SHOWN}` }));
    expect(rows()).toHaveLength(TURNED_DOWN_SHOWN);
  });

  it("needs no button when every offer fits", async () => {
    mock(career({ turned_down: [{ year: 2027, program_id: 9, school: "Bayou Tech", prestige: 61 }] }));
    render(<CareerScreen {...props} />);
    const section = (await screen.findByText("Offers turned down")).closest(".section") as HTMLElement;
    expect(within(section).getByText("Bayou Tech")).toBeInTheDocument();
    expect(within(section).queryByRole("button", { name: /Show/ })).toBeNull();
  });
});

describe("grade chart layout", () => {
  it.each([
    [[3, -14, 12], 15],
    [[23], 25],
    [[-30], 30],
  ])("scales grades %o to ±%i", (grades, scale) => {
    expect(chartLayout(600, grades).scale).toBe(scale);
  });

  it("keeps the column width for twelve or fewer seasons and clamps beyond the scale", () => {
    const few = chartLayout(600, [1, 2]);
    expect(few.column).toBe(chartLayout(600, Array(12).fill(0)).column);
    expect(few.bar).toBe(Math.min(28, few.column / 2));
    expect(few.y(40)).toBe(few.top);
    expect(few.y(0)).toBe(88);
  });

  it("keeps the newest grade's label clear of the year labels, however low the grade", () => {
    // 11 px text: about 9 px above its baseline and 3 px below it.
    for (const grade of [-40, -15, -14, -1, 0, 15]) {
      const label = chartLayout(600, [grade]).valueY(grade);
      expect(label + 3, `grade ${grade}`).toBeLessThan(YEAR_Y - 9);
    }
  });

  it("labels every p-th year back from the newest", () => {
    const narrow = chartLayout(40 + 72 + 200, Array(12).fill(0));
    // 200 px holds 5 labels: every third column, newest first.
    expect([...narrow.labelled].sort((a, b) => a - b)).toEqual([2, 5, 8, 11]);
  });
});
