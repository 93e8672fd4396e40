// Root-level settings behaviour: the stored reduced-motion setting is applied
// once at start, and F11 toggles full screen from anywhere.
import { useEffect } from "react";
import { api } from "./api";
import { setReduceMotion } from "./motion";

export async function toggleFullscreen(): Promise<void> {
  const settings = await api.getSettings();
  await api.setSettings({ ...settings, fullscreen: !settings.fullscreen });
}

export function useSettingsKeys(): void {
  useEffect(() => {
    let live = true;
    api.getSettings().then(
      (settings) => {
        if (live) setReduceMotion(settings.reduce_motion);
      },
      () => {},
    );
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "F11") return;
      event.preventDefault();
      toggleFullscreen().catch(() => {});
    };
    window.addEventListener("keydown", onKey);
    return () => {
      live = false;
      window.removeEventListener("keydown", onKey);
    };
  }, []);
}
