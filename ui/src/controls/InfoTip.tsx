import { useEffect, useId, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { Icon } from "./Icon";
import { placePopover, supportsPopover } from "./placePopover";
import { UI_SCALE_EVENT } from "../frame/uiScale";

const PANEL_WIDTH = 340;

export interface InfoTipProps {
  label: string;
  title: ReactNode;
  children: ReactNode;
}

/** An "i" button that opens a small explanatory panel. */
export function InfoTip({ label, title, children }: InfoTipProps) {
  const id = useId();
  const [open, setOpen] = useState(false);
  const trigger = useRef<HTMLButtonElement>(null);
  const panel = useRef<HTMLDivElement>(null);
  const closeButton = useRef<HTMLButtonElement>(null);
  // Light dismiss closes the panel on the pointer press that precedes the
  // trigger's click; remember the state at the press so the click does not
  // reopen it.
  const openAtPress = useRef<boolean | null>(null);

  useLayoutEffect(() => {
    const el = panel.current;
    if (!open || !el || !trigger.current) return;
    if (supportsPopover() && !el.matches(":popover-open")) el.showPopover();
    placePopover(el, trigger.current, PANEL_WIDTH);
    closeButton.current?.focus({ preventScroll: true });
  }, [open]);

  useEffect(() => {
    const el = panel.current;
    if (!open || !el) return;
    const replace = () => trigger.current && placePopover(el, trigger.current, PANEL_WIDTH);
    const onToggle = (event: Event) => {
      if ((event as ToggleEvent).newState === "closed") setOpen(false);
    };
    // Without the popover mechanism, light dismiss is done here.
    const onPointer = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!el.contains(target) && !trigger.current?.contains(target)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setOpen(false);
    };
    const native = supportsPopover();
    el.addEventListener("toggle", onToggle);
    window.addEventListener("resize", replace);
    window.addEventListener("scroll", replace, true);
    window.addEventListener(UI_SCALE_EVENT, replace);
    if (!native) {
      document.addEventListener("mousedown", onPointer);
      document.addEventListener("keydown", onKey);
    }
    return () => {
      el.removeEventListener("toggle", onToggle);
      window.removeEventListener("resize", replace);
      window.removeEventListener("scroll", replace, true);
      window.removeEventListener(UI_SCALE_EVENT, replace);
      if (!native) {
        document.removeEventListener("mousedown", onPointer);
        document.removeEventListener("keydown", onKey);
      }
    };
  }, [open]);

  return (
    <span className="info-tip">
      <button
        ref={trigger}
        type="button"
        className="info-tip-trigger"
        aria-label={label}
        aria-haspopup="dialog"
        aria-expanded={open}
        onPointerDown={() => {
          openAtPress.current = open;
        }}
        onClick={() => {
          const wasOpen = openAtPress.current ?? open;
          openAtPress.current = null;
          setOpen(!wasOpen);
        }}
      >
        <Icon name="info" size={17} />
      </button>
      {open && (
        <div
          ref={panel}
          className="info-tip-panel"
          role="dialog"
          popover={supportsPopover() ? "auto" : undefined}
          aria-labelledby={`${id}-title`}
          aria-describedby={`${id}-body`}
        >
          <div className="info-tip-head">
            <span id={`${id}-title`}>{title}</span>
            <button
              ref={closeButton}
              type="button"
              className="info-tip-close"
              aria-label="Close rules"
              onClick={() => {
                setOpen(false);
                trigger.current?.focus({ preventScroll: true });
              }}
            >
              <Icon name="close" size={14} />
            </button>
          </div>
          <div className="info-tip-body" id={`${id}-body`}>
            {children}
          </div>
        </div>
      )}
    </span>
  );
}
