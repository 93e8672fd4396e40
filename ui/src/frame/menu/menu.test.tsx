import { act, configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Unlock } from "../api";
import { fails, fakeNative, gameState, type Handler } from "../root/fakeNative";
import { ScreenTableProvider, type LeagueSetupProps, type ScreenTable } from "../root/screenTable";
import { AchievementsDialog } from "./AchievementsDialog";
import { MainMenu } from "./MainMenu";
import type { SaveRow } from "./types";

vi.mock("../transport", () => ({ invoke: vi.fn(), isDesktop: () => false }));

// A loaded two-core machine renders slowly; waits get more room than the default second.
configure({ asyncUtilTimeout: 5000 });

afterEach(() => vi.restoreAllMocks());

const now = Math.floor(Date.now() / 1000);

function save(id: string, name: string, lastPlayed: number, extra: Partial<SaveRow> = {}): SaveRow {
  return {
    id,
    name,
    year: 2029,
    phase: "recruiting",
    school: "Tulane",
    nickname: "Green Wave",
    conference: "American",
    universe: "Real World 2027",
    last_played: lastPlayed,
    ...extra,
  };
}

const older = save("old-file", "Old File", now - 86_400 * 3, { school: null, nickname: null, conference: null, universe: null, phase: "preseason", year: 2027 });
const newer = save("green-wave", "Green Wave", now);

function SetupStub({ onBack, onCreated }: LeagueSetupProps) {
  return (
    <div>
      <p>League setup</p>
      <button type="button" onClick={onBack}>
        Back
      </button>
      <button type="button" onClick={() => onCreated(gameState({ save_id: "new" }))}>
        Create
      </button>
    </div>
  );
}

function native(extra: Record<string, Handler> = {}) {
  return fakeNative({
    list_saves: [older, newer],
    career_pennants: [],
    last_crash: null,
    app_info: { version: "0.5.1" },
    ...extra,
  });
}

function renderMenu(table: Partial<ScreenTable> = {}, onOpen = vi.fn()) {
  render(
    <ScreenTableProvider value={{ views: {}, phases: {}, ...table }}>
      <MainMenu onOpen={onOpen} />
    </ScreenTableProvider>,
  );
  return onOpen;
}

describe("main menu", () => {
  it("without saves offers only a new game, as the primary button", async () => {
    native({ list_saves: [] });
    renderMenu({ leagueSetup: SetupStub });
    expect(await screen.findByTestId("app-version")).toHaveTextContent("v0.5.1");
    await waitFor(() => expect(screen.queryByLabelText("Loading")).toBeNull());
    expect(screen.queryByText("Continue")).toBeNull();
    expect(screen.queryByText(/^Load/)).toBeNull();
    expect(screen.getByRole("button", { name: "New Game" })).toHaveClass("btn-primary");
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("Hallowmark");
  });

  it("leaves New Game out until the League Setup screen exists", async () => {
    native();
    renderMenu();
    await screen.findByText("Green Wave", { selector: "h2" });
    expect(screen.queryByRole("button", { name: "New Game" })).toBeNull();
  });

  it("continues the most recently played save", async () => {
    const state = gameState({ save_id: "green-wave" });
    const calls = native({ open_save: state });
    const onOpen = renderMenu();
    const card = (await screen.findByText("Continue", { selector: ".eyebrow" })).closest("section")!;
    expect(within(card).getByRole("heading")).toHaveTextContent("Green Wave");
    expect(card).toHaveTextContent(/2029 · Recruiting · Today /);
    fireEvent.click(within(card).getByRole("button", { name: "Continue" }));
    await waitFor(() => expect(onOpen).toHaveBeenCalledWith(state));
    expect(calls.calls.find((c) => c.name === "open_save")!.args).toEqual({ id: "green-wave" });
  });

  it("shows a failed open beside the button and lets the user try again", async () => {
    native({ open_save: fails("save file is damaged: missing game row") });
    renderMenu();
    fireEvent.click(await screen.findByRole("button", { name: "Continue" }));
    expect(screen.getByRole("button", { name: "Continue" })).toBeDisabled();
    const card = screen.getByText("Continue", { selector: ".eyebrow" }).closest("section")!;
    expect(await within(card).findByText("save file is damaged: missing game row")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Continue" })).toBeEnabled();

    // From the preview, the error sits beside Load game, and only there.
    fireEvent.click(screen.getByRole("button", { name: /^Old File/ }));
    fireEvent.click(screen.getByRole("button", { name: "Load game" }));
    const preview = screen.getByRole("complementary", { name: "Old File preview" });
    expect(await within(preview).findByText("save file is damaged: missing game row")).toBeInTheDocument();
    expect(screen.getAllByText("save file is damaged: missing game row")).toHaveLength(1);
  });

  it("lists a damaged save with its reason, never as Continue, and offers only its deletion", async () => {
    const damaged = save("broken", "broken.sqlite", now + 60, {
      year: null,
      phase: null,
      school: null,
      nickname: null,
      conference: null,
      universe: null,
      damaged: "database error: file is not a database",
    });
    const calls = native({ list_saves: [damaged, older, newer], delete_save: null });
    renderMenu();
    const card = (await screen.findByText("Continue", { selector: ".eyebrow" })).closest("section")!;
    expect(within(card).getByRole("heading")).toHaveTextContent("Green Wave");
    const row = screen.getByRole("button", { name: /^broken\.sqlite/ });
    expect(row).toHaveTextContent("broken.sqliteDamaged · database error: file is not a database");
    fireEvent.click(row);
    const preview = screen.getByRole("complementary", { name: "broken.sqlite preview" });
    expect(preview).not.toHaveTextContent(/null/);
    expect(within(preview).getAllByRole("term").map((t) => t.textContent)).toEqual(["Damaged", "Last played"]);
    expect(within(preview).queryByRole("button", { name: "Load game" })).toBeNull();
    fireEvent.click(within(preview).getByRole("button", { name: "Delete save" }));
    const dialog = screen.getByRole("dialog", { name: "Delete save" });
    expect(dialog).toHaveTextContent("Delete “broken.sqlite”?");
    fireEvent.click(within(dialog).getByRole("button", { name: "Delete save" }));
    await waitFor(() => expect(screen.queryByRole("button", { name: /^broken\.sqlite/ })).toBeNull());
    expect(calls.calls.find((c) => c.name === "delete_save")!.args).toEqual({ id: "broken" });
  });

  it("lists every save and previews the selected one", async () => {
    native();
    renderMenu();
    const list = await screen.findByRole("list");
    const rows = within(list).getAllByRole("button");
    expect(rows.map((r) => r.textContent)).toEqual([
      expect.stringMatching(/^Green Wave2029 · RecruitingToday /),
      "Old File2027 · Preseason3 days ago",
    ]);
    expect(screen.getByText("Load").textContent).toBe("Load 2");
    fireEvent.click(rows[1]!);
    expect(rows[1]).toHaveAttribute("aria-pressed", "true");
    const preview = screen.getByRole("complementary", { name: "Old File preview" });
    const terms = within(preview).getAllByRole("term").map((t) => t.textContent);
    expect(terms).toEqual(["School", "Season", "Current phase", "Last played"]);
    expect(preview).toHaveTextContent("Not chosen yet");
    fireEvent.click(rows[0]!);
    const other = screen.getByRole("complementary", { name: "Green Wave preview" });
    expect(within(other).getAllByRole("definition").map((d) => d.textContent).slice(0, 3)).toEqual([
      "Tulane Green Wave",
      "American",
      "Real World 2027",
    ]);
  });

  it("deletes a save after the confirmation and moves Continue on", async () => {
    let release: () => void = () => {};
    const calls = native({
      delete_save: () => new Promise<null>((ok) => (release = () => ok(null))),
    });
    renderMenu();
    fireEvent.click(await screen.findByRole("button", { name: /^Green Wave/ }));
    fireEvent.click(screen.getByRole("button", { name: "Delete save" }));
    const dialog = screen.getByRole("dialog", { name: "Delete save" });
    expect(dialog).toHaveTextContent("Delete “Green Wave”?");
    fireEvent.click(within(dialog).getByRole("button", { name: "Delete save" }));
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.getByRole("dialog", { name: "Delete save" })).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "Cancel" })).toBeDisabled();
    const pennantLoads = calls.count("career_pennants");
    await act(async () => release());
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.queryByRole("complementary")).toBeNull();
    const card = screen.getByText("Continue", { selector: ".eyebrow" }).closest("section")!;
    expect(within(card).getByRole("heading")).toHaveTextContent("Old File");
    expect(calls.calls.find((c) => c.name === "delete_save")!.args).toEqual({ id: "green-wave" });
    await waitFor(() => expect(calls.count("career_pennants")).toBe(pennantLoads + 1));
  });

  it("keeps the save and shows the error in the dialog and the menu when deletion fails", async () => {
    native({ delete_save: fails("close this save before deleting it") });
    renderMenu();
    fireEvent.click(await screen.findByRole("button", { name: /^Old File/ }));
    fireEvent.click(screen.getByRole("button", { name: "Delete save" }));
    const dialog = screen.getByRole("dialog");
    fireEvent.click(within(dialog).getByRole("button", { name: "Delete save" }));
    expect(await within(dialog).findByText("close this save before deleting it")).toBeInTheDocument();
    expect(screen.getAllByText("close this save before deleting it")).toHaveLength(2);
    fireEvent.click(within(dialog).getByRole("button", { name: "Cancel" }));
    expect(screen.getByRole("button", { name: /^Old File/ })).toBeInTheDocument();
  });

  it("opens League Setup and comes back without loading again", async () => {
    const calls = native();
    const onOpen = renderMenu({ leagueSetup: SetupStub });
    fireEvent.click(await screen.findByRole("button", { name: "New Game" }));
    expect(screen.getByText("League setup")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Back" }));
    expect(await screen.findByRole("button", { name: /^Old File/ })).toBeInTheDocument();
    expect(calls.count("list_saves")).toBe(1);
    fireEvent.click(screen.getByRole("button", { name: "New Game" }));
    fireEvent.click(screen.getByRole("button", { name: "Create" }));
    expect(onOpen).toHaveBeenCalledWith(expect.objectContaining({ save_id: "new" }));
  });

  it("shows a failed save list in the error line and still offers the rest", async () => {
    native({ list_saves: fails("database error: Query returned no rows"), career_pennants: fails("x") });
    renderMenu();
    expect(await screen.findByText("database error: Query returned no rows")).toBeInTheDocument();
    expect(screen.queryByLabelText("Loading")).toBeNull();
    expect(document.querySelector(".pennant-empty")).not.toBeNull();
  });

  it("opens the achievements and settings dialogs from its foot", async () => {
    native({ achievements: [], get_settings: { fullscreen: false, reduce_motion: false } });
    renderMenu();
    fireEvent.click(screen.getByRole("button", { name: "Achievements" }));
    expect(screen.getByRole("dialog", { name: "Achievements" })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    fireEvent.click(screen.getByRole("button", { name: "Settings" }));
    expect(screen.getByRole("dialog", { name: "Settings" })).toBeInTheDocument();
  });

  it("shows a refused quit", async () => {
    native({ quit_app: fails("not now") });
    renderMenu();
    fireEvent.click(screen.getByRole("button", { name: "Quit" }));
    expect(await screen.findByText("not now")).toBeInTheDocument();
  });
});

describe("achievements dialog", () => {
  const rows: Unlock[] = [
    { id: "first_win", name: "First Win", description: "Win a game.", unlocked: null },
    { id: "signing_day", name: "Signing Day", description: "Sign a recruit.", unlocked: 1_800_000_000 },
    { id: "omaha", name: "Omaha", description: "Reach the series.", unlocked: null },
  ];

  it("counts the unlocked ones and keeps the native order", async () => {
    fakeNative({ achievements: rows });
    render(<AchievementsDialog onClose={() => {}} />);
    const meter = await screen.findByRole("meter", { name: "Unlocked" });
    expect(meter).toHaveAttribute("aria-valuenow", "1");
    expect(meter).toHaveAttribute("aria-valuemax", "3");
    expect((meter.firstChild as HTMLElement).style.width).toBe(`${100 / 3}%`);
    expect(screen.getByText("of").parentElement).toHaveTextContent("1 of 3");
    const items = screen.getAllByRole("listitem");
    expect(items.map((i) => i.querySelector("b")!.textContent)).toEqual(["First Win", "Signing Day", "Omaha"]);
    expect(items.map((i) => i.className)).toEqual(["", "unlocked", ""]);
    expect(items[1]).toHaveTextContent(new Date(1_800_000_000_000).toLocaleDateString(undefined, { dateStyle: "medium" }));
  });

  it("shows 0 % with nothing unlocked, and a failure in its error line", async () => {
    fakeNative({ achievements: rows.map((r) => ({ ...r, unlocked: null })) });
    const { unmount } = render(<AchievementsDialog onClose={() => {}} />);
    expect(((await screen.findByRole("meter")).firstChild as HTMLElement).style.width).toBe("0%");
    unmount();
    fakeNative({ achievements: fails("file error: denied") });
    render(<AchievementsDialog onClose={() => {}} />);
    expect(await screen.findByText("file error: denied")).toBeInTheDocument();
    expect(screen.queryByLabelText("Loading")).toBeNull();
  });
});
