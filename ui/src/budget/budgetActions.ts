// What the budget panels share with the screen that holds them: the action under way and
// the one way to run a budget command.
import type { ToastInput } from "../dialogs/toasts";
import type { BudgetView } from "./budgetView";

/** The action under way: which kind, on which facility or coach. */
export interface Running {
  kind: "build" | "renovate" | "hire" | "release";
  key: string | number;
}

export interface BudgetActions {
  editable: boolean;
  running: Running | null;
  /** Sends one command that answers with the view; one action runs at a time. */
  run: (what: Running, call: () => Promise<BudgetView>, toast: (view: BudgetView) => ToastInput) => void;
}
