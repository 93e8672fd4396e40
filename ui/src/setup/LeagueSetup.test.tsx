import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from "vitest";
import { api, defaultRules, type GameState } from "../frame/api";
import { canSaveUnsavedEdits, hasUnsavedEdits } from "../frame/unsavedEdits";
import { LeagueSetup } from "./LeagueSetup";
import { testList, testUniverse } from "./testUniverse";
import type { Universe } from "./universe";

function sized(name: string, count: number): Universe {
  const base = testUniverse(name);
  const programs = Array.from({ length: count }, (_, i) => ({
    ...base.programs[0]!,
    school: `School ${i}`,
    conference: ["EAST", "WEST", "MID"][i % 3]!,
    prestige: i,
  }));
  return { ...base, programs };
}

const details: Record<string, Universe> = {
  builtin: sized("Fictional D1", 100),
  "builtin-fifty": sized("The Fifty", 50),
  "test-league": testUniverse(),
};

// Tiers by prestige: the top half in TOP, the rest in LOW.
function tiered(universe: Universe): Universe {
  const cut = [...universe.programs].map((p) => p.prestige).sort((a, b) => b - a)[Math.floor(universe.programs.length / 2)]!;
  return {
    ...universe,
    conferences: [
      { abbrev: "T1", name: "Tier 1" },
      { abbrev: "T2", name: "Tier 2" },
    ],
    programs: universe.programs.map((p) => ({ ...p, conference: p.prestige > cut ? "T1" : "T2" })),
  };
}

let createSave: Mock<typeof api.createSave>;
let tierUniverse: Mock<(universe: Universe) => Promise<Universe>>;
let listUniverses: Mock<() => Promise<unknown>>;

beforeEach(() => {
  listUniverses = vi.fn<() => Promise<unknown>>().mockResolvedValue(testList);
  vi.spyOn(api, "listUniverses").mockImplementation(listUniverses);
  vi.spyOn(api, "universeDetail").mockImplementation((id: string) => Promise.resolve(structuredClone(details[id]!)) as never);
  tierUniverse = vi.fn((universe: Universe) => Promise.resolve(tiered(universe)));
  vi.spyOn(api, "tierUniverse").mockImplementation(tierUniverse as never);
  createSave = vi.fn<typeof api.createSave>().mockResolvedValue({ save_id: "x" } as GameState);
  vi.spyOn(api, "createSave").mockImplementation(createSave);
});

afterEach(() => vi.restoreAllMocks());

function setup() {
  const onCreated = vi.fn();
  const onBack = vi.fn();
  render(<LeagueSetup onCreated={onCreated} onBack={onBack} />);
  return { onCreated, onBack };
}

const panel = () => screen.getByRole("complementary");
const fact = (term: string) => within(panel()).getByText(term).nextElementSibling?.textContent;

async function pickUniverse(name: string) {
  fireEvent.click(await screen.findByText(name));
}

async function toConferences() {
  fireEvent.click(screen.getByRole("button", { name: "Next: Rules" }));
  fireEvent.click(screen.getByRole("button", { name: "Next: Conferences" }));
}

describe("League Setup", () => {
  // Held back while the setup summary is being finished.
  it("lists the universes and summarises the selected one", async () => {
    setup();
    await waitFor(() => expect(fact("Universe")).toBe("Fictional D1"));
    expect(screen.getByText("4 universes")).toBeInTheDocument();
    expect(fact("Schools")).toBe("100");
    expect(fact("Conferences")).toBe("3");
    expect(fact("Season")).toBe("56 games");
    expect(fact("Promotion")).toBe("Off");
    expect(fact("Conference invites")).toBe("On");
    expect(screen.getByText("Fictional D1", { selector: "b" }).closest("tr")).toHaveClass("selected");
  });

  it("shows a broken universe's problem instead of its counts and keeps Next disabled", async () => {
    setup();
    await pickUniverse("Broken");
    const row = screen.getByText("Broken").closest("tr")!;
    expect(within(row).getAllByText("—")).toHaveLength(2);
    expect(within(panel()).getByText("programs.csv, line 3: missing city")).toHaveClass("bad");
    expect(screen.getByRole("button", { name: "Next: Rules" })).toBeDisabled();
  });

  it("lowers the field to what the universe can fill", async () => {
    setup();
    await pickUniverse("The Fifty");
    await waitFor(() => expect(fact("Field")).toBe("32"));
    expect(hasUnsavedEdits()).toBe(false);
    fireEvent.click(screen.getByRole("button", { name: "Next: Rules" }));
    const field = screen.getByRole("group", { name: "Field" });
    expect(within(field).getAllByRole("button").map((b) => b.textContent)).toEqual(["32", "16", "8"]);
  });

  it("starts the game with the trimmed name, the universe and the rules", async () => {
    const { onCreated } = setup();
    await pickUniverse("Test League");
    await waitFor(() => expect(fact("Universe")).toBe("Test League"));
    fireEvent.click(screen.getByRole("button", { name: "Next: Rules" }));
    expect(screen.getByText("GS")).toBeInTheDocument();
    // The field the universe holds is no change of the player's; a rule he sets is.
    expect(hasUnsavedEdits()).toBe(false);
    fireEvent.click(screen.getByRole("switch", { name: "Midweek games" }));
    expect(screen.getByText("42-game season")).toBeInTheDocument();
    expect(hasUnsavedEdits()).toBe(true);
    expect(canSaveUnsavedEdits()).toBe(false);
    fireEvent.click(screen.getByRole("button", { name: "Next: Conferences" }));
    const start = screen.getByRole("button", { name: "Start Game" });
    expect(start).toBeDisabled();
    const name = screen.getByLabelText("Save name");
    expect(name).toHaveFocus();
    fireEvent.change(name, { target: { value: "  Dynasty " } });
    createSave.mockRejectedValueOnce("a save named Dynasty already exists");
    fireEvent.click(start);
    expect(await screen.findByText("a save named Dynasty already exists")).toBeInTheDocument();
    expect(start).toBeEnabled();
    expect(hasUnsavedEdits()).toBe(true);
    fireEvent.submit(name.closest("form")!);
    await waitFor(() => expect(onCreated).toHaveBeenCalledWith({ save_id: "x" }));
    expect(hasUnsavedEdits()).toBe(false);
    expect(createSave).toHaveBeenLastCalledWith("Dynasty", testUniverse(), {
      ...defaultRules,
      field: 8,
      midweek_games: false,
    });
  });

  it("blocks Start Game and Save as Universe while a conference is short", async () => {
    setup();
    await pickUniverse("Test League");
    await waitFor(() => expect(fact("Universe")).toBe("Test League"));
    await toConferences();
    const row = screen.getByText("Avon").closest("tr")!;
    fireEvent.click(within(row).getByTitle("EAST"));
    fireEvent.click(screen.getByRole("option", { name: /^WEST/ }));
    expect(within(panel()).getByText("EAST has 3; the minimum is 4")).toBeInTheDocument();
    expect(fact("Universe")).toBe("Test League · realigned");
    expect(hasUnsavedEdits()).toBe(true);
    expect(screen.getByRole("button", { name: "Save as Universe" })).toBeDisabled();
    fireEvent.change(screen.getByLabelText("Save name"), { target: { value: "X" } });
    expect(screen.getByRole("button", { name: "Start Game" })).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "Reset" }));
    expect(within(panel()).queryByText("EAST has 3; the minimum is 4")).toBeNull();
    expect(screen.getByRole("button", { name: "Start Game" })).toBeEnabled();
    expect(hasUnsavedEdits()).toBe(false);
  });

  it("drops an edit that restores the program, and saves an edited league as a new universe", async () => {
    const saved = { id: "test-league-edited", name: "Test League Edited", builtin: false, programs: 13, conferences: 3, error: null };
    const saveUniverse = vi.spyOn(api, "saveUniverse").mockResolvedValue(saved);
    setup();
    await pickUniverse("Test League");
    await waitFor(() => expect(fact("Universe")).toBe("Test League"));
    await toConferences();

    const edit = (prestige: string) => {
      fireEvent.click(screen.getByRole("button", { name: "Edit Dover" }));
      fireEvent.change(within(screen.getByRole("dialog")).getByLabelText("Prestige"), { target: { value: prestige } });
      fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Save" }));
    };
    edit("90");
    expect(fact("Universe")).toBe("Test League · edited");
    expect(hasUnsavedEdits()).toBe(true);
    edit("40");
    expect(fact("Universe")).toBe("Test League");
    expect(hasUnsavedEdits()).toBe(false);
    edit("90");

    listUniverses.mockResolvedValue([...testList, saved]);
    details["test-league-edited"] = testUniverse("Test League Edited");
    fireEvent.click(screen.getByRole("button", { name: "Save as Universe" }));
    const dialog = screen.getByRole("dialog", { name: "Save universe" });
    expect(within(dialog).getByLabelText("Name")).toHaveValue("Test League Edited");
    fireEvent.click(within(dialog).getByRole("button", { name: "Save" }));
    expect(await screen.findByText("Universe saved")).toBeInTheDocument();
    const sent = saveUniverse.mock.calls[0]![0] as Universe;
    expect(sent.name).toBe("Test League Edited");
    expect(sent.programs.find((p) => p.school === "Dover")!.prestige).toBe(90);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    fireEvent.click(screen.getByRole("button", { name: "Universe" }));
    expect(screen.getByText("Test League Edited", { selector: "b" }).closest("tr")).toHaveClass("selected");
    // The saved universe holds the edits.
    await waitFor(() => expect(fact("Universe")).toBe("Test League Edited"));
    expect(hasUnsavedEdits()).toBe(false);
  });

  it("with promotion shows the tiers read-only, waits for them, and asks again after an edit", async () => {
    let release: () => void = () => {};
    setup();
    await pickUniverse("Test League");
    await waitFor(() => expect(fact("Universe")).toBe("Test League"));
    fireEvent.click(screen.getByRole("button", { name: "Next: Rules" }));
    fireEvent.click(within(screen.getByRole("group", { name: "Promotion and relegation" })).getByRole("button", { name: "2" }));
    expect(screen.getByText("Off with promotion and relegation")).toBeInTheDocument();
    expect(screen.queryByRole("switch", { name: "Conference invites" })).toBeNull();
    await waitFor(() => expect(fact("Tiers")).toBe("2"));
    expect(fact("Promotion")).toBe("2 up, 2 down");
    expect(fact("Conference invites")).toBe("Off");

    fireEvent.click(screen.getByRole("button", { name: "Next: Conferences" }));
    expect(screen.getByText(/Sorted by prestige · 2 tiers/)).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "New Conference" })).toBeNull();
    expect(screen.getByLabelText("Abbreviation")).toHaveValue("T1");
    fireEvent.change(screen.getByLabelText("Save name"), { target: { value: "Tiers" } });
    expect(screen.getByRole("button", { name: "Start Game" })).toBeEnabled();

    const calls = tierUniverse.mock.calls.length;
    tierUniverse.mockImplementationOnce(
      (universe: Universe) => new Promise((ok) => (release = () => ok(tiered(universe)))),
    );
    fireEvent.click(screen.getByRole("button", { name: "Edit Avon" }));
    fireEvent.change(within(screen.getByRole("dialog")).getByLabelText("Prestige"), { target: { value: "5" } });
    fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Save" }));
    expect(tierUniverse).toHaveBeenCalledTimes(calls + 1);
    expect((tierUniverse.mock.calls.at(-1)![0] as Universe).programs[0]!.prestige).toBe(5);
    await act(async () => release());
    fireEvent.click(screen.getByRole("button", { name: "Start Game" }));
    await waitFor(() => expect(createSave).toHaveBeenCalled());
    expect(createSave.mock.calls[0]![2]).toMatchObject({ promotion: 2, conference_invites: true });
  });

  it("shows files, deletes a user universe and reloads on focus unless changed", async () => {
    const show = vi.spyOn(api, "showUniverseFiles").mockResolvedValue(null);
    const remove = vi.spyOn(api, "deleteUniverse").mockResolvedValue(null);
    setup();
    await waitFor(() => expect(fact("Universe")).toBe("Fictional D1"));
    fireEvent.click(screen.getByRole("button", { name: "Show Files" }));
    expect(show).toHaveBeenLastCalledWith("builtin");
    expect(screen.queryByRole("button", { name: "Delete" })).toBeNull();

    await pickUniverse("Test League");
    fireEvent.click(screen.getByRole("button", { name: "Show Files" }));
    expect(show).toHaveBeenLastCalledWith("test-league");

    const loads = listUniverses.mock.calls.length;
    act(() => void window.dispatchEvent(new Event("focus")));
    expect(listUniverses).toHaveBeenCalledTimes(loads + 1);

    listUniverses.mockResolvedValue(testList.filter((r) => r.id !== "test-league"));
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    fireEvent.click(screen.getByRole("button", { name: "Delete Test League" }));
    expect(await screen.findByText("Universe deleted")).toBeInTheDocument();
    expect(remove).toHaveBeenCalledWith("test-league");
    await waitFor(() => expect(screen.getByText("3 universes")).toBeInTheDocument());
    await waitFor(() => expect(fact("Universe")).toBe("Fictional D1"));

    await toConferences();
    fireEvent.click(screen.getByRole("button", { name: "New Conference" }));
    const before = listUniverses.mock.calls.length;
    act(() => void window.dispatchEvent(new Event("focus")));
    expect(listUniverses).toHaveBeenCalledTimes(before);
  });

  it("imports through the dialog and selects the new universe", async () => {
    const imported = { id: "imported", name: "Imported", builtin: false, programs: 13, conferences: 3, error: null };
    vi.spyOn(api, "importUniverse").mockResolvedValue(imported);
    details.imported = testUniverse("Imported");
    setup();
    await screen.findByText("Test League");
    listUniverses.mockResolvedValue([...testList, imported]);
    fireEvent.click(screen.getByRole("button", { name: "Import" }));
    const dialog = screen.getByRole("dialog", { name: "Import universe" });
    fireEvent.change(within(dialog).getByLabelText("Name"), { target: { value: "Imported" } });
    fireEvent.change(within(dialog).getByTestId("universe-files"), { target: { files: [new File(["x"], "p.csv")] } });
    await within(dialog).findByText("p.csv");
    fireEvent.click(within(dialog).getByRole("button", { name: "Import" }));
    expect(await screen.findByText("Universe imported")).toBeInTheDocument();
    expect(screen.getByText("Imported · 13 schools")).toBeInTheDocument();
    await waitFor(() => expect(fact("Universe")).toBe("Imported"));
  });
});
