// The program's money: the books, the allocations, facilities, staff and
// boosters. Editable as "Budget" in the budget phase, read-only as "Finances"
// in every other phase.
import { useEffect, useRef, useState } from "react";
import { api } from "../frame/api";
import { ErrorText, Skeleton } from "../frame/feedback";
import { FrameBody, Page, PageHeader } from "../frame/layout";
import type { ShellScreenProps } from "../frame/shell/types";
import { useToast } from "../dialogs/toasts";
import { AllocationPanel } from "./AllocationPanel";
import { BoostersPanel } from "./BoostersPanel";
import { BooksTables } from "./BooksTables";
import type { BudgetActions, Running } from "./budgetActions";
import type { BudgetView } from "./budgetView";
import { CashSummary } from "./CashSummary";
import { FacilitiesPanel, type Preview } from "./FacilitiesPanel";
import { SeasonsChart } from "./SeasonsChart";
import { StaffPanel } from "./StaffPanel";
import { useAllocationSliders } from "./useAllocationSliders";

function BudgetPage({ props, editable }: { props: ShellScreenProps; editable: boolean }) {
  const { eyebrow, actions, version, onBudgetDirty } = props;
  const toast = useToast();
  const [view, setView] = useState<BudgetView | undefined>(undefined);
  const [error, setError] = useState<unknown>(null);
  const [running, setRunning] = useState<Running | null>(null);
  const [preview, setPreview] = useState<Preview | null>(null);
  const [marketKey, setMarketKey] = useState(0);
  const sliders = useAllocationSliders(view, editable, setView, setError);
  const dirty = useRef(sliders.dirty);
  dirty.current = sliders.dirty;
  const slidersRef = useRef(sliders);
  slidersRef.current = sliders;

  useEffect(() => {
    let live = true;
    api.budget<BudgetView>().then(
      (reply) => {
        if (!live) return;
        setView(reply);
        if (!dirty.current) slidersRef.current.reset(reply);
      },
      (failure: unknown) => live && setError(failure ?? "failed"),
    );
    return () => {
      live = false;
    };
  }, [version]);

  useEffect(() => {
    if (editable) onBudgetDirty(sliders.dirty);
  }, [editable, sliders.dirty, onBudgetDirty]);
  useEffect(() => () => onBudgetDirty(false), [onBudgetDirty]);

  const budgetActions: BudgetActions = {
    editable,
    running,
    run: (what, call, message) => {
      if (running) return;
      setRunning(what);
      setError(null);
      call().then(
        (reply) => {
          setView(reply);
          sliders.reset(reply);
          setPreview(null);
          if (what.kind === "hire" || what.kind === "release") setMarketKey((k) => k + 1);
          toast(message(reply));
          setRunning(null);
        },
        (failure: unknown) => {
          setError(failure ?? "failed");
          setRunning(null);
        },
      );
    },
  };

  return (
    <FrameBody>
      <Page className="budget">
        <PageHeader eyebrow={eyebrow} title={editable ? "Budget" : "Finances"}>
          {actions}
        </PageHeader>
        <ErrorText error={error} />
        {!view ? (
          error === null && <Skeleton />
        ) : (
          <div className="page-scroll budget-body">
            <CashSummary view={view} sliders={sliders} preview={preview} />
            {view.current && <AllocationPanel view={view} current={view.current} sliders={sliders} editable={editable} />}
            <FacilitiesPanel view={view} actions={budgetActions} preview={preview} onPreview={setPreview} />
            <StaffPanel view={view} actions={budgetActions} effect={sliders.effect} marketKey={marketKey} />
            {view.current && <SeasonsChart history={view.history} />}
            {view.current && <BooksTables view={view} current={view.current} />}
            <BoostersPanel view={view} />
          </div>
        )}
      </Page>
    </FrameBody>
  );
}

/** The budget phase's screen, where the money is spent. */
export function BudgetScreen(props: ShellScreenProps) {
  return <BudgetPage props={props} editable />;
}

/** The same books, read-only, outside the budget phase. */
export function FinancesScreen(props: ShellScreenProps) {
  return <BudgetPage props={props} editable={false} />;
}
