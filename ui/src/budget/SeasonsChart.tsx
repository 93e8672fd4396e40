// "By season": revenue stacked against the fixed costs, or the reserves, year by year.
import { useState } from "react";
import { StackedBars, TrendChart } from "../charts";
import { formatMoney } from "../format/format";
import { Section } from "../frame/layout";
import { Segmented } from "../controls/Segmented";
import { axisMoney, axisTicks, fixedCosts, income, net, type HistoryEntry } from "./budgetView";

type Chart = "books" | "reserves";

const seasonLabel = (year: number) => `'${String(year).slice(-2)}`;

const SERIES = [
  { name: "Tickets and postseason", color: "--series-1", value: (h: HistoryEntry) => h.tickets + h.postseason },
  { name: "Boosters and donors", color: "--series-2", value: (h: HistoryEntry) => h.boosters + h.donors },
  { name: "Conference and camps", color: "--series-3", value: (h: HistoryEntry) => h.conference + h.camps },
  { name: "University", color: "--series-neutral", value: (h: HistoryEntry) => h.university },
];

const COSTS = [
  { name: "Salaries", color: "--cost-1", value: (h: HistoryEntry) => h.salaries },
  { name: "Scholarships", color: "--cost-2", value: (h: HistoryEntry) => h.scholarships },
  { name: "Upkeep", color: "--cost-3", value: (h: HistoryEntry) => h.upkeep },
  { name: "Travel", color: "--cost-4", value: (h: HistoryEntry) => h.travel },
  { name: "Operations", color: "--cost-5", value: (h: HistoryEntry) => h.operations },
  { name: "Exit fee", color: "--cost-6", value: (h: HistoryEntry) => h.exit_fee },
];

function BooksChart({ history }: { history: readonly HistoryEntry[] }) {
  const costs = history.some((h) => h.exit_fee > 0) ? COSTS : COSTS.slice(0, -1);
  const points = history.map((h) => ({
    label: seasonLabel(h.year),
    parts: SERIES.map((s) => s.value(h)),
    negatives: costs.map((c) => c.value(h)),
    rows: [
      ["Net profit", formatMoney(net(h), { sign: true })],
      ["Reserves after", h.reserves],
    ] as Array<[string, string | number]>,
  }));
  const high = Math.max(0, ...history.map(income));
  const low = Math.min(0, ...history.map((h) => -fixedCosts(h)));
  return (
    <StackedBars
      series={SERIES.map(({ name, color }) => ({ name, color }))}
      negatives={costs.map(({ name, color }) => ({ name, color }))}
      points={points}
      negativeName="Fixed costs"
      ticks={axisTicks(low, high)}
      name="Revenue"
      format={(v) => formatMoney(v)}
      tickFormat={axisMoney}
    />
  );
}

function ReservesChart({ history }: { history: readonly HistoryEntry[] }) {
  const values = history.map((h) => h.reserves);
  const low = Math.min(0, ...values);
  const high = Math.max(0, ...values);
  const ticks = axisTicks(low, high);
  return (
    <TrendChart
      points={history.map((h) => ({
        label: seasonLabel(h.year),
        value: h.reserves,
        note: `${formatMoney(net(h), { sign: true })} net`,
      }))}
      domain={[ticks[0] ?? 0, ticks[ticks.length - 1] ?? 1]}
      ticks={ticks}
      name="Reserves"
      format={(v) => formatMoney(v)}
      tickFormat={axisMoney}
    />
  );
}

export function SeasonsChart({ history }: { history: readonly HistoryEntry[] }) {
  const [chart, setChart] = useState<Chart>("books");
  return (
    <div className="budget-panel">
      <Section
        label="By season"
        actions={
          <Segmented<Chart>
            label="Chart"
            size="sm"
            value={chart}
            onChange={setChart}
            options={[
              { value: "books", label: "Revenue and costs" },
              { value: "reserves", label: "Reserves" },
            ]}
          />
        }
      >
        {chart === "books" ? <BooksChart history={history} /> : <ReservesChart history={history} />}
      </Section>
    </div>
  );
}
