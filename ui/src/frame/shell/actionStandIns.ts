// The rule that keeps the action bar leading on while some screens are not built: an
// action that opens, or leads to, a screen that is not there gives way to the phase's own
// advance. Once the screen registers itself, its action is shown again unchanged.
import type { PhaseAction } from "./types";

export function withStandIns(
  actions: readonly PhaseAction[],
  advance: PhaseAction | null,
  reaches: (action: PhaseAction) => boolean,
): PhaseAction[] {
  const out: PhaseAction[] = [];
  let stoodIn = false;
  for (const action of actions) {
    if (reaches(action)) out.push(action);
    else if (advance && !stoodIn) {
      stoodIn = true;
      out.push(advance);
    }
  }
  if (!advance || !stoodIn) return out;
  // The advance listed beside the missing step (the preseason's Start Season) is the same
  // button: the stand-in, with its confirmation, takes its place.
  return out.filter((action) => action === advance || action.label !== advance.label);
}
