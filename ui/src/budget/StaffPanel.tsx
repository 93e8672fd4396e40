// The coaching staff and the market of free coaches: what each coach brings,
// hiring and releasing assistants.
import { useEffect, useState, type ReactNode } from "react";
import { api } from "../frame/api";
import { Button } from "../controls/Button";
import { ConfirmButton } from "../controls/ConfirmButton";
import { DataTable, type Column } from "../controls/DataTable";
import { ErrorText, Skeleton } from "../frame/feedback";
import { EM_DASH, formatMoney } from "../format/format";
import { Section } from "../frame/layout";
import { Delta, Rating } from "../controls/Rating";
import { Segmented } from "../controls/Segmented";
import { StatTile, Tiles } from "../controls/Tiles";
import type { BudgetActions } from "./budgetActions";
import { assistants, MOST_ASSISTANTS, type AllocationForecast, type BudgetView, type CoachRow } from "./budgetView";

type StaffView = "staff" | "market";

/** The market lists this many coaches, best recruiters first. */
const MARKET_SHOWN = 60;

function coachColumns(market: boolean, action: (c: CoachRow) => ReactNode): Array<Column<CoachRow>> {
  const num = (key: keyof CoachRow, label: string, title: string): Column<CoachRow> => ({
    key,
    label,
    title,
    align: "center",
    sort: (c) => c[key] as number,
    render: (c) => <span className="num">{c[key] as number}</span>,
  });
  const rating = (key: "recruiting" | "scouting" | "development", label: string, title: string): Column<CoachRow> => ({
    key,
    label,
    title,
    align: "center",
    sort: (c) => c[key],
    render: (c) => <Rating value={c[key]} />,
  });
  return [
    {
      key: "coach",
      label: "Coach",
      main: true,
      sort: (c) => c.name,
      render: (c) => (
        <span className="cell-name">
          {c.name}
          <span className="faint">{c.role === "head" ? "Head coach" : "Assistant"}</span>
        </span>
      ),
    },
    rating("recruiting", "Rec", "Recruiting"),
    rating("scouting", "Sco", "Scouting"),
    rating("development", "Dev", "Development"),
    num("pitches", "Pitches", "Pitches a week"),
    num("scouts", "Scouts", "Scoutings a week"),
    num("picks", "Picks", "Preseason training picks"),
    {
      key: "dev_change",
      label: "Staff Dev",
      title: market ? "Staff development rating if hired" : "Staff development rating if released",
      align: "center",
      sort: (c) => c.dev_change,
      render: (c) => (c.dev_change === 0 ? <span className="faint">{EM_DASH}</span> : <Delta value={c.dev_change} />),
    },
    {
      key: "salary",
      label: "Salary",
      align: "right",
      sort: (c) => c.salary,
      render: (c) => <span className="num">{c.salary === 0 ? EM_DASH : formatMoney(c.salary)}</span>,
    },
    { key: "action", label: "", align: "right", render: action },
  ];
}

export interface StaffPanelProps {
  view: BudgetView;
  actions: BudgetActions;
  effect: AllocationForecast;
  /** Moves whenever the staff changed, so a market list held is dropped. */
  marketKey: number;
}

export function StaffPanel({ view, actions, effect, marketKey }: StaffPanelProps) {
  const [shown, setShown] = useState<StaffView>("staff");
  const [market, setMarket] = useState<CoachRow[] | null>(null);
  const [marketError, setMarketError] = useState<unknown>(null);
  const staff = view.staff;
  const count = assistants(view);
  const payroll = staff.reduce((a, c) => a + c.salary, 0);
  const pitches = staff.reduce((a, c) => a + c.pitches, 0) + effect.bonus_pitches;
  const scouts = staff.reduce((a, c) => a + c.scouts, 0) + effect.bonus_scouts;
  const picks = staff.reduce((a, c) => a + c.picks, 0);

  useEffect(() => setMarket(null), [marketKey]);
  useEffect(() => {
    if (shown !== "market" || market !== null) return;
    let live = true;
    setMarketError(null);
    api.coachMarket<CoachRow[]>().then(
      (list) => live && setMarket(list),
      (failure: unknown) => live && setMarketError(failure ?? "failed"),
    );
    return () => {
      live = false;
    };
  }, [shown, market]);

  const busy = actions.running !== null;
  const release = (c: CoachRow) =>
    actions.editable && c.role === "assistant" ? (
      <ConfirmButton
        size="sm"
        variant="quiet"
        confirmVariant="danger"
        confirm={`Release ${c.name}`}
        disabled={busy}
        busy={actions.running?.kind === "release" && actions.running.key === c.id}
        onConfirm={() => actions.run({ kind: "release", key: c.id }, () => api.fireCoach<BudgetView>(c.id), () => ({ title: `Released ${c.name}` }))}
      >
        Release
      </ConfirmButton>
    ) : null;
  const hire = (c: CoachRow) =>
    actions.editable ? (
      <Button
        size="sm"
        disabled={busy || count >= MOST_ASSISTANTS}
        busy={actions.running?.kind === "hire" && actions.running.key === c.id}
        title={count >= MOST_ASSISTANTS ? "Staff full" : undefined}
        onClick={() =>
          actions.run({ kind: "hire", key: c.id }, () => api.hireCoach<BudgetView>(c.id), () => ({
            title: `Hired ${c.name}`,
            body: `${formatMoney(c.salary)} a year`,
            tone: "good",
          }))
        }
      >
        Hire
      </Button>
    ) : null;

  const open = MOST_ASSISTANTS - count;
  return (
    <div className="budget-panel">
      <Section
        label="Staff"
        actions={
          <Segmented<StaffView>
            label="Staff view"
            size="sm"
            value={shown}
            onChange={setShown}
            options={[
              { value: "staff", label: "Your staff", count: staff.length },
              { value: "market", label: "Market" },
            ]}
          />
        }
      >
        <Tiles columns={5}>
          <StatTile label="Payroll" value={formatMoney(payroll)} numeric sub={`${count} of ${MOST_ASSISTANTS} assistants`} />
          <StatTile label="Development" value={view.staff_development} rating={view.staff_development} numeric />
          <StatTile
            label="Pitches a week"
            value={pitches}
            numeric
            sub={effect.bonus_pitches > 0 ? `${effect.bonus_pitches} from budget` : undefined}
          />
          <StatTile
            label="Scouting a week"
            value={scouts}
            numeric
            sub={effect.bonus_scouts > 0 ? `${effect.bonus_scouts} from budget` : undefined}
          />
          <StatTile label="Training picks" value={picks} numeric sub="Each preseason" />
        </Tiles>
        {shown === "staff" ? (
          <>
            <DataTable compact columns={coachColumns(false, release)} rows={staff} rowKey={(c) => c.id} />
            {count < MOST_ASSISTANTS && (
              <div className="budget-open">
                <span className="muted">
                  {open} open {open === 1 ? "spot" : "spots"}
                </span>
                {actions.editable && (
                  <Button size="sm" onClick={() => setShown("market")}>
                    Market
                  </Button>
                )}
              </div>
            )}
          </>
        ) : market === null ? (
          marketError !== null ? <ErrorText error={marketError} /> : <Skeleton rows={4} />
        ) : (
          <DataTable
            compact
            className="budget-market"
            columns={coachColumns(true, hire)}
            rows={market.slice(0, MARKET_SHOWN)}
            rowKey={(c) => c.id}
            defaultSort={{ key: "recruiting", desc: true }}
          />
        )}
      </Section>
    </div>
  );
}
