// The current phase's first-time hint, drawn in the sidebar: in the flow, so it covers no
// part of a screen. It opens whole (in a short window, where its text would take the
// navigation's room, it comes folded to its title), folds to its title once the player moves
// on to another screen, and its title opens and folds it again.
import { useId, useState } from "react";
import { Icon } from "../../controls/Icon";
import type { PhaseHint } from "../hints";
import "./phaseHint.css";

/** A window too short for the hint's text beside the navigation. */
const SHORT_WINDOW = "(max-height: 760px)";

function opensWhole(): boolean {
  return typeof window.matchMedia !== "function" || !window.matchMedia(SHORT_WINDOW).matches;
}

export function PhaseHintNote({
  hint,
  place,
  onDismiss,
}: {
  hint: PhaseHint;
  /** Where the player is; a change of it folds the hint. */
  place: string;
  onDismiss: () => void;
}) {
  const bodyId = useId();
  const [open, setOpen] = useState(opensWhole);
  const [openedAt, setOpenedAt] = useState(place);
  if (openedAt !== place) {
    setOpenedAt(place);
    setOpen(false);
  }
  return (
    <section className={open ? "phase-hint open" : "phase-hint"} aria-label={`Hint: ${hint.title}`}>
      <button
        type="button"
        className="phase-hint-title"
        aria-expanded={open}
        aria-controls={open ? bodyId : undefined}
        onClick={() => setOpen(!open)}
      >
        <Icon name={open ? "down" : "right"} size={12} />
        <b>{hint.title}</b>
      </button>
      <button type="button" className="phase-hint-close" aria-label="Dismiss hint" onClick={onDismiss}>
        <Icon name="close" size={12} />
      </button>
      {open && (
        <span className="phase-hint-body" id={bodyId}>
          {hint.body}
        </span>
      )}
    </section>
  );
}
