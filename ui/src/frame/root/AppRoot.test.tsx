import { act, configure, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { namesInForce } from "../../format/naming";
import { api } from "../api";
import { AppRoot } from "./AppRoot";
import { fails, fakeNative, gameState, type Handler } from "./fakeNative";
import { ScreenTableProvider, type ProgramChoiceProps, type ScreenTable } from "./screenTable";

vi.mock("../transport", () => ({ invoke: vi.fn(), isDesktop: () => false }));

// A loaded two-core machine renders slowly; waits get more room than the default second.
configure({ asyncUtilTimeout: 5000 });

afterEach(() => vi.restoreAllMocks());

const menuSave = {
  id: "dynasty",
  name: "Dynasty",
  year: 2027,
  phase: "preseason",
  school: null,
  nickname: null,
  conference: null,
  universe: null,
  last_played: Math.floor(Date.now() / 1000),
};

function native(extra: Record<string, Handler> = {}) {
  return fakeNative({
    list_saves: [menuSave],
    career_pennants: [],
    last_crash: null,
    app_info: { version: "0.5.1" },
    get_settings: { fullscreen: false, reduce_motion: false },
    close_save: null,
    roster: { program: { id: 7, school: "Tulane", nickname: "Green Wave", conference: "AAC", prestige: 50, colors: { primary: "#006747", secondary: "#418fde" } }, players: [] },
    list_programs: [],
    standings: [],
    take_unlocks: [],
    ...extra,
  });
}

function ChoiceStub({ state, onChosen, onExit }: ProgramChoiceProps) {
  return (
    <div>
      <h1>Choose for {state.name}</h1>
      <button type="button" onClick={() => onChosen({ ...state, user_program_id: 7 })}>
        Take Tulane
      </button>
      <button type="button" onClick={onExit}>
        Leave
      </button>
    </div>
  );
}

function renderRoot(screens: Partial<ScreenTable> = {}) {
  render(
    <ScreenTableProvider value={{ views: {}, phases: {}, ...screens }}>
      <AppRoot />
    </ScreenTableProvider>,
  );
}

async function continueSave() {
  fireEvent.click(await screen.findByRole("button", { name: "Continue" }));
}

describe("app root", () => {
  it("opens a save without a program on the program choice, then the shell", async () => {
    const calls = native({ open_save: gameState({ user_program_id: null, naming: { playoff: "Grand Tournament" } }) });
    renderRoot({ programChoice: ChoiceStub });
    expect(namesInForce().playoff).toBe("National Tournament");
    await continueSave();
    expect(await screen.findByRole("heading", { name: "Choose for Dynasty" })).toBeInTheDocument();
    expect(screen.queryByRole("navigation")).toBeNull();
    expect(namesInForce().playoff).toBe("Grand Tournament");
    fireEvent.click(screen.getByRole("button", { name: "Take Tulane" }));
    expect(await screen.findByRole("heading", { name: "Tulane Green Wave" })).toBeInTheDocument();
    expect(calls.count("close_save")).toBe(0);
  });

  it("leaving closes the save and brings back the menu with the built-in names", async () => {
    const calls = native({ open_save: gameState({ user_program_id: null, naming: { playoff: "Grand Tournament" } }) });
    renderRoot({ programChoice: ChoiceStub });
    await continueSave();
    fireEvent.click(await screen.findByRole("button", { name: "Leave" }));
    expect(await screen.findByRole("button", { name: "Continue" })).toBeInTheDocument();
    expect(calls.count("close_save")).toBe(1);
    expect(namesInForce().playoff).toBe("National Tournament");
  });

  it("without a program choice screen a save without a program can only be left", async () => {
    native({ open_save: gameState({ user_program_id: null }) });
    renderRoot();
    await continueSave();
    expect(await screen.findByRole("heading", { name: "Choose a Program" })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Main Menu" }));
    expect(await screen.findByRole("button", { name: "Continue" })).toBeInTheDocument();
  });

  it("a save found damaged while open gives way to the damaged-save screen, whose way out is the menu", async () => {
    const damaged = "save file is damaged: database disk image is malformed";
    const calls = native({ open_save: gameState() });
    renderRoot();
    await continueSave();
    await screen.findByRole("heading", { name: "Tulane Green Wave" });
    calls.set("game_state", fails(damaged));
    calls.set("list_saves", [{ ...menuSave, name: "dynasty.sqlite", year: null, phase: null, damaged }]);
    // Whichever command meets the damage first, from any screen.
    await act(() => api.gameState().catch(() => {}));
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("This save can’t be played.");
    expect(alert).toHaveTextContent(damaged);
    expect(screen.queryByRole("navigation")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Main Menu" }));
    expect(await screen.findByText("dynasty.sqlite")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Continue" })).toBeNull();
    expect(calls.count("close_save")).toBe(1);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("a refused open leaves no damage behind for the next save opened", async () => {
    const calls = native({ open_save: fails("save file is damaged: database disk image is malformed") });
    renderRoot();
    await continueSave();
    expect(await screen.findByText(/database disk image is malformed/)).toBeInTheDocument();
    calls.set("open_save", gameState());
    await continueSave();
    expect(await screen.findByRole("heading", { name: "Tulane Green Wave" })).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("returns to the menu from the shell even when closing fails, with the default colours back", async () => {
    const calls = native({ open_save: gameState(), close_save: fails("database error: busy") });
    renderRoot();
    await continueSave();
    await screen.findByRole("heading", { name: "Tulane Green Wave" });
    await waitFor(() => expect(document.documentElement.style.getPropertyValue("--team")).toBe("#006747"));
    fireEvent.click(screen.getByRole("button", { name: "Main Menu" }));
    expect(await screen.findByRole("button", { name: "Continue" })).toBeInTheDocument();
    expect(calls.count("close_save")).toBe(1);
    expect(document.documentElement.style.getPropertyValue("--team")).toBe("");
    await act(async () => {});
  });
});
