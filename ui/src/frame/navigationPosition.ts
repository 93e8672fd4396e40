// Where the season shell's main navigation sits, kept across runs.
import { useEffect, useState } from "react";
import { readStored, writeStored } from "./storage";

export type NavigationPosition = "left" | "top";
export const NAVIGATION_POSITION_KEY = "hallowmark.navigationPosition";
export const NAVIGATION_POSITION_EVENT = "hallowmark-navigation-position";

export function readNavigationPosition(): NavigationPosition {
  return readStored(NAVIGATION_POSITION_KEY) === "top" ? "top" : "left";
}

let current: NavigationPosition = readNavigationPosition();

export function setNavigationPosition(position: NavigationPosition): void {
  current = position;
  writeStored(NAVIGATION_POSITION_KEY, position);
  window.dispatchEvent(new Event(NAVIGATION_POSITION_EVENT));
}

export function useNavigationPosition(): NavigationPosition {
  const [position, setPosition] = useState(current);
  useEffect(() => {
    const onChange = () => setPosition(current);
    // Another window of the same origin changed or cleared the storage.
    const onStorage = (event: StorageEvent) => {
      if (event.key !== null && event.key !== NAVIGATION_POSITION_KEY) return;
      current = readNavigationPosition();
      setPosition(current);
    };
    onChange();
    window.addEventListener(NAVIGATION_POSITION_EVENT, onChange);
    window.addEventListener("storage", onStorage);
    return () => {
      window.removeEventListener(NAVIGATION_POSITION_EVENT, onChange);
      window.removeEventListener("storage", onStorage);
    };
  }, []);
  return position;
}
