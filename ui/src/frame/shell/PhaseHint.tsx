// The current phase's first-time hint, drawn in the sidebar: in the flow, so it covers no
// part of a screen.
import { Icon } from "../../controls/Icon";
import type { PhaseHint } from "../hints";
import "./phaseHint.css";

export function PhaseHintNote({ hint, onDismiss }: { hint: PhaseHint; onDismiss: () => void }) {
  return (
    <section className="phase-hint" aria-label={`Hint: ${hint.title}`}>
      <b className="phase-hint-title">{hint.title}</b>
      <button type="button" className="phase-hint-close" aria-label="Dismiss hint" onClick={onDismiss}>
        <Icon name="close" size={12} />
      </button>
      <span className="phase-hint-body">{hint.body}</span>
    </section>
  );
}
