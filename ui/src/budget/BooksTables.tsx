// The latest books line by line: revenue and fixed costs, with the change from the year before.
import { DataTable, type Column } from "../controls/DataTable";
import { formatMoney } from "../format/format";
import { Section } from "../frame/layout";
import { Delta } from "../controls/Rating";
import type { BooksRow, BudgetView } from "./budgetView";

interface Line {
  label: string;
  key: keyof BooksRow;
}

const REVENUE: readonly Line[] = [
  { label: "Conference distribution", key: "conference" },
  { label: "Tickets", key: "tickets" },
  { label: "Postseason", key: "postseason" },
  { label: "Boosters", key: "boosters" },
  { label: "Small donors", key: "donors" },
  { label: "Camps and sponsorships", key: "camps" },
  { label: "University support", key: "university" },
];

const COSTS: readonly Line[] = [
  { label: "Staff salaries", key: "salaries" },
  { label: "Scholarships", key: "scholarships" },
  { label: "Facility upkeep", key: "upkeep" },
  { label: "Travel", key: "travel" },
  { label: "Game operations", key: "operations" },
  { label: "Conference exit fee", key: "exit_fee" },
];

function LinesTable({ lines, current, previous, costs }: { lines: readonly Line[]; current: BooksRow; previous: BooksRow | null; costs: boolean }) {
  const columns: Array<Column<Line>> = [
    { key: "label", label: "", main: true, render: (l) => l.label },
    { key: "year", label: String(current.year), align: "right", render: (l) => <span className="num">{formatMoney(current[l.key])}</span> },
  ];
  if (previous) {
    columns.push({
      key: "change",
      label: "Change",
      align: "right",
      render: (l) => <Delta value={current[l.key] - previous[l.key]} asMoney invert={costs} />,
    });
  }
  return <DataTable compact columns={columns} rows={lines} rowKey={(l) => l.key} />;
}

export function BooksTables({ view, current }: { view: BudgetView; current: BooksRow }) {
  const previous = view.previous;
  const exitFee = current.exit_fee > 0 || (previous?.exit_fee ?? 0) > 0;
  const grant =
    view.grant === null ? null : view.grant > 0 ? `University grant ${formatMoney(view.grant)} next season.` : "University grant ended.";
  return (
    <div className="budget-books-tables">
      <div className="budget-panel">
        <Section label="Revenue">
          <LinesTable lines={REVENUE} current={current} previous={previous} costs={false} />
          {grant && <p className="muted budget-note">{grant}</p>}
        </Section>
      </div>
      <div className="budget-panel">
        <Section label="Fixed costs">
          <LinesTable lines={exitFee ? COSTS : COSTS.slice(0, -1)} current={current} previous={previous} costs />
        </Section>
      </div>
    </div>
  );
}
