// The program's boosters: what they gave, how keen they are, who joined and who left.
import { DataTable, type Column } from "../controls/DataTable";
import { formatMoney } from "../format/format";
import { Section } from "../frame/layout";
import { PlayerLink } from "../frame/ProfileProvider";
import { Delta } from "../controls/Rating";
import { Level, StatTile, Tiles } from "../controls/Tiles";
import type { BoosterRow, BudgetView } from "./budgetView";

const columns: Array<Column<BoosterRow>> = [
  {
    key: "name",
    label: "Booster",
    main: true,
    sort: (b) => b.name,
    render: (b) => (
      <span className="cell-name">
        <span>
          {b.player_id !== null ? <PlayerLink id={b.player_id}>{b.name}</PlayerLink> : b.name}
          {b.new && <span className="budget-new dt-tag">New</span>}
        </span>
        <span className="faint">{b.background}</span>
      </span>
    ),
  },
  { key: "wish", label: "Wants", sort: (b) => b.wish, render: (b) => <span className="muted budget-wish">{b.wish}</span> },
  {
    key: "enthusiasm",
    label: "Enthusiasm",
    sort: (b) => b.enthusiasm,
    render: (b) => (
      <span className="budget-enthusiasm">
        <Level value={b.enthusiasm} />
        {b.enthusiasm_change !== null && b.enthusiasm_change !== 0 && <Delta value={b.enthusiasm_change} />}
      </span>
    ),
  },
  {
    key: "gave",
    label: "Gave",
    align: "right",
    sort: (b) => b.last_gift,
    render: (b) => (
      <span className="budget-gave">
        <span className="num">{formatMoney(b.last_gift)}</span>
        {b.prior_gift !== null && b.prior_gift !== b.last_gift && <Delta value={b.last_gift - b.prior_gift} asMoney />}
      </span>
    ),
  },
  { key: "capacity", label: "Capacity", align: "right", sort: (b) => b.capacity, render: (b) => <span className="num">{formatMoney(b.capacity)}</span> },
];

interface Move {
  kind: "Wish met" | "Joined" | "Left";
  name: string;
  detail: string;
}

function moves(view: BudgetView): Move[] {
  const out: Move[] = [];
  for (const b of view.boosters) if (b.met !== null) out.push({ kind: "Wish met", name: b.name, detail: b.met });
  for (const b of view.boosters) {
    if (b.new) out.push({ kind: "Joined", name: b.name, detail: `${b.background} · Up to ${formatMoney(b.capacity)} a year` });
  }
  for (const b of view.departed) {
    out.push({ kind: "Left", name: b.name, detail: `Enthusiasm ${b.enthusiasm} · Gave ${formatMoney(b.last_gift)}` });
  }
  return out;
}

export function BoostersPanel({ view }: { view: BudgetView }) {
  const { boosters, current, previous } = view;
  const gave = current ? current.boosters : boosters.reduce((a, b) => a + b.last_gift, 0);
  const n = boosters.length;
  const enthusiasm = n === 0 ? 0 : Math.round(boosters.reduce((a, b) => a + b.enthusiasm, 0) / n);
  const changes = boosters.filter((b) => b.enthusiasm_change !== null);
  const meanChange =
    changes.length === 0 ? null : Math.round(changes.reduce((a, b) => a + (b.enthusiasm_change ?? 0), 0) / changes.length);
  const capacity = boosters.reduce((a, b) => a + b.capacity, 0);
  const untapped = capacity - gave;
  const joined = boosters.filter((b) => b.new).length;
  const left = view.departed.length;
  const list = moves(view);
  return (
    <div className="budget-panel">
      <Section label="Boosters" count={n}>
        <Tiles columns={4}>
          <StatTile
            label="Gave"
            value={formatMoney(gave)}
            numeric
            sub={current && previous ? <Delta value={current.boosters - previous.boosters} asMoney /> : undefined}
          />
          <StatTile
            label="Enthusiasm"
            value={enthusiasm}
            numeric
            sub={
              current && meanChange !== null ? (
                <>
                  <Delta value={meanChange} /> after {current.year}
                </>
              ) : undefined
            }
          />
          <StatTile
            label="Capacity"
            value={formatMoney(capacity)}
            numeric
            sub={untapped > 0 ? `${formatMoney(untapped)} untapped` : undefined}
          />
          <StatTile
            label="Boosters"
            value={n}
            numeric
            sub={
              joined > 0 || left > 0 ? (
                <>
                  {joined > 0 && <span className="good">{joined} new</span>}
                  {joined > 0 && left > 0 && " · "}
                  {left > 0 && <span className="bad">{left} left</span>}
                </>
              ) : undefined
            }
          />
        </Tiles>
        {list.length > 0 && (
          <ul className="budget-moves">
            {list.map((m, i) => (
              <li key={i}>
                <span className={`budget-move ${m.kind === "Left" ? "bad" : "good"}`}>{m.kind}</span>
                <b>{m.name}</b>
                <span className="muted">{m.detail}</span>
              </li>
            ))}
          </ul>
        )}
        <DataTable compact columns={columns} rows={boosters} rowKey={(b) => b.id} />
      </Section>
    </div>
  );
}
