// The top of the budget page: the latest books and where the reserves go.
import { formatMoney, MINUS } from "../format/format";
import { Delta } from "../controls/Rating";
import { StatTile, Tiles } from "../controls/Tiles";
import { fixedCosts, income, net, reservesAfterBooks, type BooksRow, type BudgetView } from "./budgetView";
import type { Preview } from "./FacilitiesPanel";
import type { Sliders } from "./useAllocationSliders";

function BooksBlock({ view, current }: { view: BudgetView; current: BooksRow }) {
  const previous = view.previous;
  const payroll = view.staff.reduce((a, c) => a + c.salary, 0);
  const result = net(current);
  return (
    <div className="budget-books">
      <span className="eyebrow">{current.year} books</span>
      <div className="budget-net">
        <b className={`num ${result >= 0 ? "good" : "bad"}`}>{formatMoney(result, { sign: true })}</b>
        {previous && <Delta value={result - net(previous)} asMoney />}
      </div>
      <dl className="budget-lines">
        <dt>Revenue</dt>
        <dd>
          <span className="num">{formatMoney(income(current))}</span>
          {previous && <Delta value={income(current) - income(previous)} asMoney />}
        </dd>
        <dt>Fixed costs</dt>
        <dd>
          <span className="num">{formatMoney(fixedCosts(current))}</span>
          {previous && <Delta value={fixedCosts(current) - fixedCosts(previous)} asMoney invert />}
        </dd>
        <dt>Payroll next season</dt>
        <dd>
          <span className="num">{formatMoney(payroll)}</span>
          {payroll !== current.salaries && <Delta value={payroll - current.salaries} asMoney invert />}
        </dd>
      </dl>
    </div>
  );
}

interface Segment {
  label: string;
  amount: number;
  className: string;
}

function ReservesFlow({ view, current, sliders, preview }: { view: BudgetView; current: BooksRow; sliders: Sliders; preview: Preview | null }) {
  const amount = reservesAfterBooks(view);
  const left = sliders.after - (preview?.cost ?? 0);
  const segments: Segment[] = [
    { label: "Development", amount: sliders.values.dev, className: "dev" },
    { label: "Recruiting", amount: sliders.values.rec, className: "rec" },
    { label: "Facility projects", amount: current.projects, className: "proj" },
    ...(preview ? [{ label: preview.label, amount: preview.cost, className: "pending" }] : []),
  ].filter((s) => s.amount > 0);
  const whole = Math.max(amount, segments.reduce((a, s) => a + s.amount, 0), 1);
  const share = (v: number) => `${(Math.max(0, v) / whole) * 100}%`;
  return (
    <div className="budget-flow">
      <div className="budget-flow-head">
        <span>
          <span className="eyebrow">Reserves</span> <b className="num">{formatMoney(amount)}</b>{" "}
          <span className="muted">after the books</span>
        </span>
        <span>
          <span className="eyebrow">{preview ? "Left if built" : "Left"}</span>{" "}
          <b className={left < 0 ? "num bad" : "num"}>{formatMoney(left)}</b>
        </span>
      </div>
      <div className="budget-bar" role="img" aria-label={`Reserves ${formatMoney(amount)}, ${formatMoney(left)} left`}>
        {segments.map((s) => (
          <span key={s.label} className={`budget-seg ${s.className}`} style={{ width: share(s.amount) }} title={s.label} />
        ))}
        {left > 0 && <span className="budget-seg left" style={{ width: share(left) }} />}
      </div>
      <div className="chart-legend budget-legend">
        {segments.map((s) => (
          <span key={s.label}>
            <i className={`key ${s.className}`} />
            {s.label} <span className="num">{MINUS}{formatMoney(s.amount)}</span>
          </span>
        ))}
        <span>
          <i className="key left" />
          Left <span className="num">{formatMoney(left)}</span>
        </span>
      </div>
    </div>
  );
}

export function CashSummary({ view, sliders, preview }: { view: BudgetView; sliders: Sliders; preview: Preview | null }) {
  const current = view.current;
  if (!current) {
    return (
      <Tiles columns={4}>
        <StatTile label="Reserves" value={formatMoney(view.reserves)} numeric sub="First books close after the season" />
      </Tiles>
    );
  }
  return (
    <section className="budget-cash" aria-label="Cash">
      <BooksBlock view={view} current={current} />
      <ReservesFlow view={view} current={current} sliders={sliders} preview={preview} />
    </section>
  );
}
