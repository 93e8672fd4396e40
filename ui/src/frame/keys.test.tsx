import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "./api";
import { ScaleControl } from "./ScaleControl";
import { useSettingsKeys } from "./settingsKeys";
import { readUiScale, UI_SCALE_KEY, useUiScaleKeys } from "./uiScale";

afterEach(() => {
  vi.restoreAllMocks();
  delete window.webkit;
  document.documentElement.style.removeProperty("zoom");
  document.documentElement.removeAttribute("data-motion");
});

function Root() {
  useUiScaleKeys();
  useSettingsKeys();
  return <ScaleControl />;
}

function press(key: string, init: KeyboardEventInit = {}) {
  const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...init });
  act(() => {
    window.dispatchEvent(event);
  });
  return event;
}

function mockSettings(reduceMotion = false) {
  vi.spyOn(api, "getSettings").mockResolvedValue({ fullscreen: false, reduce_motion: reduceMotion });
  return vi.spyOn(api, "setSettings").mockResolvedValue(null);
}

describe("zoom keys", () => {
  it("Ctrl+= and Ctrl++ step up, Ctrl+- steps down, Ctrl+0 resets, within the four steps", async () => {
    mockSettings();
    render(<Root />);
    expect(press("=", { ctrlKey: true }).defaultPrevented).toBe(true);
    expect(readUiScale()).toBe(1.15);
    press("+", { ctrlKey: true, shiftKey: true });
    expect(readUiScale()).toBe(1.3);
    press("=", { ctrlKey: true });
    expect(readUiScale()).toBe(1.3);
    expect(screen.getByRole("button", { name: "Larger" })).toBeDisabled();
    expect(document.documentElement.style.getPropertyValue("zoom")).toBe("1.3");
    expect(screen.getByRole("group", { name: "UI scale" })).toHaveAttribute("title", "UI scale 130% · Ctrl+0 resets");

    press("0", { metaKey: true });
    expect(readUiScale()).toBe(1);
    ["-", "-", "-"].forEach((key) => press(key, { ctrlKey: true }));
    expect(readUiScale()).toBe(0.9);
    expect(screen.getByRole("button", { name: "Smaller" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "90%" })).toBeInTheDocument();
  });

  it("ignores Ctrl+Alt and plain keys", () => {
    mockSettings();
    render(<Root />);
    expect(press("=", { ctrlKey: true, altKey: true }).defaultPrevented).toBe(false);
    expect(press("=").defaultPrevented).toBe(false);
    expect(readUiScale()).toBe(1);
  });

  it("reads an unknown stored scale as 1", () => {
    localStorage.setItem(UI_SCALE_KEY, "1.2");
    expect(readUiScale()).toBe(1);
    localStorage.setItem(UI_SCALE_KEY, "1.15");
    expect(readUiScale()).toBe(1.15);
  });

  it("zooms the web view through the desktop shell instead of CSS", async () => {
    mockSettings();
    const postMessage = vi.fn(async () => '{"ok":null}');
    window.webkit = { messageHandlers: { hallowmark: { postMessage } } };
    render(<Root />);
    press("=", { ctrlKey: true });
    await vi.waitFor(() =>
      expect(postMessage).toHaveBeenCalledWith({ name: "plugin:webview|set_zoom", args: { factor: 1.15 } }),
    );
    expect(document.documentElement.style.getPropertyValue("zoom")).toBe("");
  });
});

describe("F11 and reduced motion", () => {
  it("applies the stored reduce-motion setting at start", async () => {
    mockSettings(true);
    render(<Root />);
    await vi.waitFor(() => expect(document.documentElement).toHaveAttribute("data-motion", "reduce"));
  });

  it("F11 re-reads the settings and sends them with fullscreen inverted", async () => {
    const setSettings = mockSettings();
    render(<Root />);
    const event = press("F11");
    expect(event.defaultPrevented).toBe(true);
    await vi.waitFor(() => expect(setSettings).toHaveBeenCalledWith({ fullscreen: true, reduce_motion: false }));
    expect(api.getSettings).toHaveBeenCalledTimes(2);
  });

  it("a failing settings call changes nothing and throws nothing", async () => {
    vi.spyOn(api, "getSettings").mockRejectedValue("settings aren't available yet");
    const setSettings = vi.spyOn(api, "setSettings");
    render(<Root />);
    press("F11");
    await act(async () => {});
    expect(setSettings).not.toHaveBeenCalled();
    expect(document.documentElement).not.toHaveAttribute("data-motion");
  });
});

describe("scale buttons", () => {
  it("step the scale and reset from the percentage", () => {
    mockSettings();
    render(<Root />);
    fireEvent.click(screen.getByRole("button", { name: "Larger" }));
    expect(readUiScale()).toBe(1.15);
    fireEvent.click(screen.getByRole("button", { name: "115%" }));
    expect(readUiScale()).toBe(1);
  });
});
