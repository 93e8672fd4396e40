import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import { guidePrompt } from "./guidePrompt";
import { ImportDialog } from "./ImportDialog";
import { SaveUniverseDialog } from "./SaveUniverseDialog";
import { UniverseGuide } from "./UniverseGuide";

afterEach(() => vi.restoreAllMocks());

const summary = { id: "my-league", name: "My League", builtin: false, programs: 24, conferences: 3, error: null };

function pick(files: File[]) {
  fireEvent.change(screen.getByTestId("universe-files"), { target: { files } });
}

describe("ImportDialog", () => {
  it("imports the latest picked files under the trimmed name", async () => {
    const importUniverse = vi.spyOn(api, "importUniverse").mockResolvedValue(summary);
    const onImported = vi.fn();
    render(<ImportDialog onImported={onImported} onClose={() => {}} />);
    const button = screen.getByRole("button", { name: "Import" });
    expect(button).toBeDisabled();
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "  My League " } });
    expect(button).toBeDisabled();
    pick([new File(["a"], "old.csv")]);
    await screen.findByText("old.csv");
    pick([new File(["school,conference\n"], "programs.csv"), new File(["{}"], "universe.json")]);
    await screen.findByText("universe.json");
    expect(screen.queryByText("old.csv")).toBeNull();
    fireEvent.click(button);
    await waitFor(() => expect(onImported).toHaveBeenCalledWith(summary));
    expect(importUniverse).toHaveBeenCalledWith("My League", [
      { name: "programs.csv", text: "school,conference\n" },
      { name: "universe.json", text: "{}" },
    ]);
  });

  it("shows a refusal and stays ready to try again", async () => {
    vi.spyOn(api, "importUniverse").mockRejectedValue("no programs file: it needs school and conference columns");
    render(<ImportDialog onImported={() => {}} onClose={() => {}} />);
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "X" } });
    pick([new File(["abbrev,name\n"], "c.csv")]);
    await screen.findByText("c.csv");
    fireEvent.click(screen.getByRole("button", { name: "Import" }));
    expect(await screen.findByText("no programs file: it needs school and conference columns")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Import" })).toBeEnabled();
  });
});

describe("SaveUniverseDialog", () => {
  it("saves the trimmed name and shows a failure in the dialog", async () => {
    const onSave = vi.fn().mockRejectedValueOnce('a universe named "Fictional D1" already exists').mockResolvedValue(undefined);
    render(<SaveUniverseDialog initialName="Fictional D1 Realigned" onSave={onSave} onClose={() => {}} />);
    const name = screen.getByLabelText("Name");
    expect(name).toHaveValue("Fictional D1 Realigned");
    await waitFor(() => expect(name).toHaveFocus());
    fireEvent.change(name, { target: { value: " Fictional D1 " } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(await screen.findByText('a universe named "Fictional D1" already exists')).toBeInTheDocument();
    expect(onSave).toHaveBeenCalledWith("Fictional D1");
    fireEvent.change(name, { target: { value: "   " } });
    expect(screen.getByRole("button", { name: "Save" })).toBeDisabled();
  });
});

describe("UniverseGuide", () => {
  it("adds the sample, then opens its folder", async () => {
    vi.spyOn(api, "addSampleUniverse").mockResolvedValue(summary);
    const show = vi.spyOn(api, "showUniverseFiles").mockResolvedValue(null);
    const onAdded = vi.fn();
    render(<UniverseGuide onAdded={onAdded} onImport={() => {}} onClose={() => {}} />);
    fireEvent.click(screen.getByRole("button", { name: "Add Sample League" }));
    await waitFor(() => expect(show).toHaveBeenCalledWith("my-league"));
    expect(onAdded).toHaveBeenCalledWith(summary);
  });

  it("shows a failure to open the folder in its own error line", async () => {
    vi.spyOn(api, "addSampleUniverse").mockResolvedValue(summary);
    vi.spyOn(api, "showUniverseFiles").mockRejectedValue("that universe isn't in the library");
    render(<UniverseGuide onAdded={() => {}} onImport={() => {}} onClose={() => {}} />);
    fireEvent.click(screen.getByRole("button", { name: "Add Sample League" }));
    expect(await screen.findByText("that universe isn't in the library")).toBeInTheDocument();
  });

  it("copies the helper prompt, or shows why the clipboard refused", async () => {
    const writeText = vi.fn().mockResolvedValueOnce(undefined).mockRejectedValueOnce(new Error("Write permission denied."));
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    render(<UniverseGuide onAdded={() => {}} onImport={() => {}} onClose={() => {}} />);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Copy AI Helper Prompt" })));
    expect(writeText).toHaveBeenCalledWith(guidePrompt);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Copied" })));
    expect(screen.getByText("Write permission denied.")).toBeInTheDocument();
  });
});

describe("the helper prompt", () => {
  it("has 45 lines with the blank ones in place and the naming as indented JSON", () => {
    expect(guidePrompt.endsWith("}\n")).toBe(true);
    const lines = guidePrompt.slice(0, -1).split("\n");
    expect(lines).toHaveLength(45);
    expect(lines.map((l, i) => (l === "" ? i + 1 : 0)).filter(Boolean)).toEqual([2, 4, 9, 19, 25]);
    expect(lines[26]).toMatch(/^The league's name/);
    expect(lines.slice(27, 31)).toEqual(["{", '  "name": "My League",', '  "naming": {', '    "playoff": "National Tournament",']);
    expect(lines[42]).toBe('    "silver_slugger": "Hitting Award"');
  });
});
