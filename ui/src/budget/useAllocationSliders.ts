// The two allocation sliders: their values, the forecast of what they buy and
// the allocation sent once they rest.
import { useEffect, useRef, useState } from "react";
import { api } from "../frame/api";
import { reservesAfterSliders, type AllocationForecast, type BudgetView } from "./budgetView";

/** The forecast follows the sliders almost at once; the allocation waits for them to rest. */
export const FORECAST_DELAY_MS = 60;
export const SET_DELAY_MS = 400;

export interface Allocation {
  dev: number;
  rec: number;
}

export function savedAllocation(view: BudgetView | undefined): Allocation {
  return { dev: view?.current?.development ?? 0, rec: view?.current?.recruiting ?? 0 };
}

export function isDirty(view: BudgetView | undefined, editable: boolean, a: Allocation): boolean {
  const c = view?.current;
  return editable && !!c && (a.dev !== c.development || a.rec !== c.recruiting);
}

export interface Sliders {
  values: Allocation;
  dirty: boolean;
  /** Reserves once the sliders' amounts are set. */
  after: number;
  /** What the sliders buy: the forecast while they differ from the books and one has arrived, else the view's. */
  effect: AllocationForecast;
  move: (next: Allocation) => void;
  /** Back to the allocations of the books. */
  reset: (view: BudgetView) => void;
}

export function useAllocationSliders(
  view: BudgetView | undefined,
  editable: boolean,
  onView: (view: BudgetView) => void,
  onError: (error: unknown) => void,
): Sliders {
  const [values, setValues] = useState<Allocation>(() => savedAllocation(view));
  const [forecast, setForecast] = useState<AllocationForecast | null>(null);
  const moves = useRef(0);
  const timers = useRef<number[]>([]);
  const latestView = useRef(view);
  latestView.current = view;

  const clearTimers = () => {
    for (const t of timers.current) window.clearTimeout(t);
    timers.current = [];
  };
  useEffect(() => clearTimers, []);

  const move = (next: Allocation) => {
    setValues(next);
    clearTimers();
    const mine = ++moves.current;
    const current = latestView.current?.current;
    if (!current) return;
    timers.current.push(
      window.setTimeout(() => {
        api.allocationForecast<AllocationForecast>(next.dev, next.rec).then(
          (reply) => {
            if (mine === moves.current) setForecast(reply);
          },
          () => {},
        );
      }, FORECAST_DELAY_MS),
    );
    const shown = latestView.current;
    const differs = next.dev !== current.development || next.rec !== current.recruiting;
    if (editable && shown && differs && reservesAfterSliders(shown, next.dev, next.rec) >= 0) {
      timers.current.push(
        window.setTimeout(() => {
          api.setAllocation<BudgetView>(next.dev, next.rec).then(onView, onError);
        }, SET_DELAY_MS),
      );
    }
  };

  const reset = (fresh: BudgetView) => {
    clearTimers();
    moves.current++;
    setValues(savedAllocation(fresh));
    setForecast(null);
  };

  const c = view?.current;
  const differs = !!c && (values.dev !== c.development || values.rec !== c.recruiting);
  const own: AllocationForecast = {
    development_input: view?.development_input ?? 20,
    bonus_pitches: view?.bonus_pitches ?? 0,
    bonus_scouts: view?.bonus_scouts ?? 0,
  };
  return {
    values,
    dirty: isDirty(view, editable, values),
    after: view ? reservesAfterSliders(view, values.dev, values.rec) : 0,
    effect: differs && forecast ? forecast : own,
    move,
    reset,
  };
}
