// The UI scale: four steps kept in local storage and applied as the zoom of
// the web view (desktop) or the CSS zoom of the root element (plain browser).
import { useEffect, useLayoutEffect, useSyncExternalStore } from "react";
import { isDesktop } from "./transport";
import { readStored, writeStored } from "./storage";

export const uiScaleSteps = [0.9, 1, 1.15, 1.3] as const;
export const UI_SCALE_KEY = "hallowmark.uiScale";
export const UI_SCALE_EVENT = "hallowmark-ui-scale";

export function readUiScale(): number {
  const stored = readStored(UI_SCALE_KEY);
  return uiScaleSteps.find((step) => String(step) === stored) ?? 1;
}

export async function applyUiScale(scale: number): Promise<void> {
  if (isDesktop()) {
    // Loaded on first use so the plain-browser build never pulls it in.
    const { setZoom } = await import("./webview");
    await setZoom(scale);
  } else {
    document.documentElement.style.setProperty("zoom", String(scale));
  }
}

export function setUiScale(scale: number): void {
  writeStored(UI_SCALE_KEY, String(scale));
  applyUiScale(scale).catch(() => {
    // a failing zoom leaves the previous one in place
  });
  window.dispatchEvent(new Event(UI_SCALE_EVENT));
}

export function stepUiScale(step: -1 | 0 | 1): void {
  if (step === 0) {
    setUiScale(1);
    return;
  }
  const steps = uiScaleSteps as readonly number[];
  const at = steps.indexOf(readUiScale());
  const next = Math.min(steps.length - 1, Math.max(0, at + step));
  setUiScale(steps[next]!);
}

function subscribe(onChange: () => void): () => void {
  window.addEventListener(UI_SCALE_EVENT, onChange);
  return () => window.removeEventListener(UI_SCALE_EVENT, onChange);
}

export function useUiScale(): number {
  return useSyncExternalStore(subscribe, readUiScale, readUiScale);
}

/** Zoom-key step for a key press, or null when the press is not a zoom key. */
export function zoomKeyStep(event: KeyboardEvent): -1 | 0 | 1 | null {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return null;
  switch (event.key) {
    case "=":
    case "+":
      return 1;
    case "-":
      return -1;
    case "0":
      return 0;
    default:
      return null;
  }
}

/** Used once by the root: applies the stored scale and handles the zoom keys. */
export function useUiScaleKeys(): void {
  // Before the first paint, so the page never shows at the wrong size.
  useLayoutEffect(() => {
    applyUiScale(readUiScale()).catch(() => {});
  }, []);
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const step = zoomKeyStep(event);
      if (step === null) return;
      event.preventDefault();
      stepUiScale(step);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);
}
