// Drag and drop on pointer events, so it behaves the same in every web view.
// Drop targets carry `data-drop` with their key; the item moves with the
// pointer once it has travelled a few pixels, so a plain click stays a click.
import { useCallback, useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from "react";

export interface DropSpot {
  key: string;
  /** The pointer is in the lower half of the target. */
  after: boolean;
}

export interface PointerDrag<T> {
  dragging: T | null;
  over: DropSpot | null;
  start: (item: T) => (event: ReactPointerEvent) => void;
  /** True right after a drag ended, so the click that follows can be ignored. */
  justDropped: () => boolean;
}

const THRESHOLD = 4;

function spotAt(x: number, y: number): DropSpot | null {
  const el = document.elementFromPoint(x, y)?.closest<HTMLElement>("[data-drop]");
  if (!el) return null;
  const box = el.getBoundingClientRect();
  return { key: el.dataset.drop!, after: y > box.top + box.height / 2 };
}

export function usePointerDrag<T>(onDrop: (item: T, spot: DropSpot) => void): PointerDrag<T> {
  const [dragging, setDragging] = useState<T | null>(null);
  const [over, setOver] = useState<DropSpot | null>(null);
  const pending = useRef<{ item: T; x: number; y: number; live: boolean } | null>(null);
  const dropped = useRef(false);
  const drop = useRef(onDrop);
  drop.current = onDrop;

  useEffect(() => {
    const move = (e: PointerEvent) => {
      const p = pending.current;
      if (!p) return;
      if (!p.live && Math.hypot(e.clientX - p.x, e.clientY - p.y) < THRESHOLD) return;
      if (!p.live) {
        p.live = true;
        setDragging(() => p.item);
      }
      e.preventDefault();
      setOver(spotAt(e.clientX, e.clientY));
    };
    const up = (e: PointerEvent) => {
      const p = pending.current;
      pending.current = null;
      if (!p || !p.live) return;
      const spot = spotAt(e.clientX, e.clientY);
      setDragging(null);
      setOver(null);
      dropped.current = true;
      window.setTimeout(() => {
        dropped.current = false;
      }, 0);
      if (spot) drop.current(p.item, spot);
    };
    const cancel = () => {
      pending.current = null;
      setDragging(null);
      setOver(null);
    };
    window.addEventListener("pointermove", move);
    window.addEventListener("pointerup", up);
    window.addEventListener("pointercancel", cancel);
    return () => {
      window.removeEventListener("pointermove", move);
      window.removeEventListener("pointerup", up);
      window.removeEventListener("pointercancel", cancel);
    };
  }, []);

  const start = useCallback(
    (item: T) => (event: ReactPointerEvent) => {
      if (event.button !== 0) return;
      const control = (event.target as HTMLElement).closest("button, a, input");
      if (control && control !== event.currentTarget) return;
      pending.current = { item, x: event.clientX, y: event.clientY, live: false };
    },
    [],
  );

  return { dragging, over, start, justDropped: () => dropped.current };
}
