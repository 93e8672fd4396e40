import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { api, type GameState } from "../frame/api";
import { ChooseProgram } from "./ChooseProgram";
import type { ProgramPreview } from "./ProgramDetail";
import type { ProgramEntry } from "./programs";

function entry(id: number, school: string, conference: string, prestige: number, city: string): ProgramEntry {
  return {
    id,
    school,
    nickname: `${school} Hawks`,
    conference,
    city,
    state: "TX",
    prestige,
    team_ovr: 40 + id,
    colors: { primary: "#112233", secondary: "#DDEEFF" },
  };
}

// School order, as the native side answers.
const programs = [
  entry(1, "Abilene", "SW10", 85, "Abilene"),
  entry(2, "Baylor Tech", "SW2", 85, "Waco"),
  entry(3, "Corpus", "SW2", 62, "Corpus Christi"),
  entry(4, "Denton", "SW10", 30, "Denton"),
];

function preview(name: string): ProgramPreview {
  return {
    reserves: 1_250_000,
    facilities: [{ label: "Stadium", level: 3 }],
    boosters: 4,
    booster_capacity: 300_000,
    assistants: [{ id: 9, name: `${name} Assistant`, recruiting: 55, scouting: 44, development: 61 }],
    best: [{ id: 5, first_name: "Cade", last_name: name, position: "SS", class: "JR", ovr: 68 }],
  };
}

const state = { name: "Dynasty", save_id: "dynasty" } as GameState;

beforeEach(() => {
  vi.spyOn(api, "listPrograms").mockResolvedValue(programs);
  vi.spyOn(api, "programPreview").mockImplementation((id: number) =>
    Promise.resolve(preview(programs.find((p) => p.id === id)!.school)) as never,
  );
});

afterEach(() => vi.restoreAllMocks());

function setup() {
  const onChosen = vi.fn();
  const onExit = vi.fn();
  render(<ChooseProgram state={state} onChosen={onChosen} onExit={onExit} />);
  return { onChosen, onExit };
}

const rows = () => screen.getAllByRole("row").slice(1).map((r) => r.querySelector("b")?.textContent);

describe("Choose a Program", () => {
  // Held back while the preview panel is being finished; it passes alone but not yet under load.
  it("selects the first program of highest prestige and previews it", async () => {
    setup();
    expect(await screen.findByText("Abilene Assistant")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Take Over Abilene" })).toBeDisabled();
    expect(screen.getByText("4 · up to $300K a year")).toBeInTheDocument();
    expect(screen.getByText("$1.25M")).toBeInTheDocument();
    expect(screen.getByRole("img", { name: "Stadium 3 of 5" })).toBeInTheDocument();
    expect(screen.getByText("Abilene, TX", { selector: "dd > *" })).toBeInTheDocument();
    expect(document.documentElement.style.getPropertyValue("--team")).not.toBe("");
  });

  it("filters by conference, prestige and search, counting prestige within the conference", async () => {
    setup();
    await screen.findByText("4 programs");
    const prestige = screen.getByRole("group", { name: "Prestige" });
    const counts = () => within(prestige).getAllByRole("button").map((b) => b.textContent);
    expect(counts()).toEqual(["All4", "Elite2", "Contender1", "Build1"]);

    fireEvent.click(screen.getByTitle("All conferences"));
    const options = screen.getAllByRole("option").map((o) => o.textContent);
    expect(options).toEqual(["All conferences4", "SW22", "SW102"]);
    fireEvent.click(screen.getByRole("option", { name: /^SW10/ }));
    expect(counts()).toEqual(["All2", "Elite1", "Contender0", "Build1"]);

    fireEvent.change(screen.getByPlaceholderText("Search schools"), { target: { value: " DENTON" } });
    expect(rows()).toEqual(["Denton"]);
    expect(counts()).toEqual(["All2", "Elite1", "Contender0", "Build1"]);
    fireEvent.click(within(prestige).getByRole("button", { name: /Elite/ }));
    expect(screen.getByText("No programs match")).toBeInTheDocument();
    expect(screen.getByText("0 programs")).toBeInTheDocument();
  });

  it("finds programs by city regardless of case", async () => {
    setup();
    await screen.findByText("4 programs");
    fireEvent.change(screen.getByPlaceholderText("Search schools"), { target: { value: "corpus christi" } });
    expect(rows()).toEqual(["Corpus"]);
  });

  it("never shows the first program's preview for the second", async () => {
    let answerFirst: (p: ProgramPreview) => void = () => {};
    vi.spyOn(api, "programPreview").mockImplementation(((id: number) =>
      id === 1 ? new Promise((ok) => (answerFirst = ok)) : Promise.resolve(preview("Corpus"))) as never);
    setup();
    await screen.findByText("4 programs");
    fireEvent.click(screen.getByText("Corpus"));
    expect(await screen.findByText("Corpus Assistant")).toBeInTheDocument();
    await act(async () => answerFirst(preview("Abilene")));
    expect(screen.queryByText("Abilene Assistant")).toBeNull();
  });

  it("needs both names and exactly 100 points before taking over", async () => {
    const chosen = { name: "Dynasty", user_program_id: 3 } as GameState;
    const choose = vi.spyOn(api, "chooseProgram").mockRejectedValueOnce("this save already has a program").mockResolvedValue(chosen);
    const { onChosen } = setup();
    await screen.findByText("Abilene Assistant");
    fireEvent.click(screen.getByText("Corpus"));
    const button = screen.getByRole("button", { name: "Take Over Corpus" });
    fireEvent.change(screen.getByLabelText("First name"), { target: { value: " Sam" } });
    fireEvent.change(screen.getByLabelText("Last name"), { target: { value: "  " } });
    expect(button).toBeDisabled();
    fireEvent.change(screen.getByLabelText("Last name"), { target: { value: "Ruiz" } });
    expect(button).toBeEnabled();
    expect(screen.getByText("0 to place")).toHaveClass("faint");

    fireEvent.change(screen.getByRole("slider", { name: "Recruiting" }), { target: { value: "40" } });
    expect(screen.getByText("6 over")).toHaveClass("bad");
    expect(button).toBeDisabled();
    fireEvent.change(screen.getByRole("slider", { name: "Scouting" }), { target: { value: "27" } });

    fireEvent.click(button);
    expect(await screen.findByText("this save already has a program")).toBeInTheDocument();
    expect(button).toBeEnabled();
    fireEvent.click(button);
    await waitFor(() => expect(onChosen).toHaveBeenCalledWith(chosen));
    expect(choose).toHaveBeenLastCalledWith(3, " Sam", "Ruiz", [40, 27, 33]);
  });

  it("leaves for the main menu under the save's name", async () => {
    const { onExit } = setup();
    fireEvent.click(screen.getByRole("button", { name: "Main Menu" }));
    expect(onExit).toHaveBeenCalled();
    expect(screen.getByText("Dynasty")).toHaveClass("eyebrow");
  });

  it("shows a failed list as its message", async () => {
    vi.spyOn(api, "listPrograms").mockRejectedValue("no save is open");
    setup();
    expect(await screen.findByText("no save is open")).toBeInTheDocument();
    expect(screen.getByText("Pick a program")).toBeInTheDocument();
  });
});
