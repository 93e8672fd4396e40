import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "./api";
import { hintsEnabled, takePhaseHint } from "./hints";
import { readNavigationPosition, setNavigationPosition } from "./navigationPosition";
import { SettingsDialog } from "./SettingsDialog";

afterEach(() => {
  vi.restoreAllMocks();
  setNavigationPosition("left");
  document.documentElement.removeAttribute("data-motion");
});

function mockNative(setFailure?: string) {
  vi.spyOn(api, "getSettings").mockResolvedValue({ fullscreen: false, reduce_motion: false });
  vi.spyOn(api, "appInfo").mockResolvedValue({ version: "0.5.1" });
  const setSettings = vi.spyOn(api, "setSettings");
  return setFailure === undefined ? setSettings.mockResolvedValue(null) : setSettings.mockRejectedValue(setFailure);
}

describe("SettingsDialog", () => {
  it("shows the version and sends the whole settings object with one key changed", async () => {
    const user = userEvent.setup();
    const setSettings = mockNative();
    render(<SettingsDialog onClose={() => {}} />);
    expect(await screen.findByText("0.5.1")).toHaveClass("num");
    expect(screen.getByText("Follows your system")).toBeInTheDocument();

    await user.click(screen.getByRole("switch", { name: "Reduce motion" }));
    expect(setSettings).toHaveBeenCalledWith({ fullscreen: false, reduce_motion: true });
    expect(screen.getByText("Animations skip to the end")).toBeInTheDocument();
    await vi.waitFor(() => expect(document.documentElement).toHaveAttribute("data-motion", "reduce"));
  });

  it("keeps the new value shown and the error when saving fails", async () => {
    const user = userEvent.setup();
    mockNative("settings aren't available yet");
    render(<SettingsDialog onClose={() => {}} />);
    const fullscreen = await screen.findByRole("switch", { name: "Fullscreen" });
    await screen.findByText("0.5.1");
    await user.click(fullscreen);
    expect(await screen.findByText("settings aren't available yet")).toHaveClass("error");
    expect(fullscreen).toHaveAttribute("aria-checked", "true");
  });

  it("leaves the native switches inert when the settings cannot be read", async () => {
    const user = userEvent.setup();
    vi.spyOn(api, "getSettings").mockRejectedValue("settings aren't available yet");
    vi.spyOn(api, "appInfo").mockRejectedValue("nope");
    const setSettings = vi.spyOn(api, "setSettings");
    render(<SettingsDialog onClose={() => {}} />);
    expect(await screen.findByText("settings aren't available yet")).toBeInTheDocument();
    await user.click(screen.getByRole("switch", { name: "Fullscreen" }));
    expect(setSettings).not.toHaveBeenCalled();
  });

  it("keeps the interface preferences in local storage", async () => {
    const user = userEvent.setup();
    mockNative();
    localStorage.setItem("gameday.speed", "warp");
    render(<SettingsDialog onClose={() => {}} />);
    expect(screen.getByRole("button", { name: "Normal" })).toHaveAttribute("aria-pressed", "true");
    await user.click(screen.getByRole("button", { name: "Instant" }));
    expect(localStorage.getItem("gameday.speed")).toBe("instant");
    await user.click(screen.getByRole("button", { name: "Top" }));
    expect(readNavigationPosition()).toBe("top");
    await user.click(screen.getByRole("switch", { name: "Hints" }));
    expect(hintsEnabled()).toBe(false);
  });
});

describe("phase hints", () => {
  it("show once per phase until hints are switched back on", async () => {
    expect(takePhaseHint("preseason")?.title).toBe("Preseason");
    expect(takePhaseHint("preseason")).toBeUndefined();
    expect(takePhaseHint("recruiting")).toBeUndefined();

    const user = userEvent.setup();
    mockNative();
    render(<SettingsDialog onClose={() => {}} />);
    const hints = screen.getByRole("switch", { name: "Hints" });
    await user.click(hints);
    expect(takePhaseHint("regular_season")).toBeUndefined();
    await user.click(hints);
    expect(takePhaseHint("preseason")?.body).toBe(
      "Set the lineup and spend your training picks. The staff sets the lineup if you don't.",
    );
    expect(takePhaseHint("regular_season")?.title).toBe("Regular season");
  });
});
