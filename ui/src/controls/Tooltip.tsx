// A hover tip drawn by the page rather than the browser: it closes when the
// pointer leaves, on a press, and with its trigger when the screen changes,
// where a native title tip stays until the mouse moves.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { placePopover } from "./placePopover";

export const TIP_DELAY_MS = 600;
const TIP_WIDTH = 280;

export function Tooltip({ text, children }: { text: string | undefined; children: ReactNode }) {
  const anchor = useRef<HTMLSpanElement>(null);
  const panel = useRef<HTMLDivElement>(null);
  const timer = useRef<number | null>(null);
  const [open, setOpen] = useState(false);

  const cancel = () => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
  };
  const hide = () => {
    cancel();
    setOpen(false);
  };
  const show = () => {
    cancel();
    timer.current = window.setTimeout(() => {
      timer.current = null;
      if (anchor.current?.isConnected) setOpen(true);
    }, TIP_DELAY_MS);
  };

  useEffect(() => cancel, []);
  useEffect(() => {
    if (!open) return;
    const el = panel.current;
    const target = anchor.current?.firstElementChild;
    if (el && target instanceof HTMLElement) placePopover(el, target, TIP_WIDTH, true);
    const close = () => setOpen(false);
    window.addEventListener("scroll", close, true);
    window.addEventListener("resize", close);
    window.addEventListener("keydown", close);
    return () => {
      window.removeEventListener("scroll", close, true);
      window.removeEventListener("resize", close);
      window.removeEventListener("keydown", close);
    };
  }, [open]);

  if (!text) return <>{children}</>;
  return (
    <span
      ref={anchor}
      className="tip-anchor"
      onPointerEnter={show}
      onPointerLeave={hide}
      onPointerDown={hide}
      onClickCapture={hide}
    >
      {children}
      <span className="tip-text">{text}</span>
      {open &&
        createPortal(
          <div ref={panel} className="tip" role="tooltip" aria-hidden="true">
            {text}
          </div>,
          document.body,
        )}
    </span>
  );
}
