// What the staff did with the rest of the user's week.
import { Button } from "../controls/Button";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty } from "../frame/feedback";
import { formatOrdinal } from "../format/format";
import { Modal } from "../dialogs/Modal";
import { Delta, PositionTag, Stars } from "../controls/Rating";
import { StatTile, Tiles } from "../controls/Tiles";
import type { WeekResults } from "./types";

type PitchRow = WeekResults["pitches"][number];

const columns: ReadonlyArray<Column<PitchRow>> = [
  { key: "pos", label: "Pos", width: 48, render: (p) => <PositionTag position={p.position} /> },
  {
    key: "recruit",
    label: "Recruit",
    render: (p) => (
      <span className="rc-recruit">
        <span className="rc-name">{p.name}</span>
        <span className="muted">{p.coach}</span>
      </span>
    ),
  },
  { key: "stars", label: "Stars", width: 78, render: (p) => <Stars count={p.stars} /> },
  { key: "gain", label: "Gain", width: 56, align: "right", sort: (p) => p.gain, render: (p) => <span className="num good">+{p.gain}</span> },
  {
    key: "interest",
    label: "Interest",
    title: "Your place in his ranking",
    width: 92,
    align: "right",
    sort: (p) => -p.after,
    render: (p) => (
      <span className="num">
        <span className={p.after === 1 ? "rc-rank first" : "rc-rank"}>{formatOrdinal(p.after)}</span>{" "}
        {p.before !== p.after && <Delta value={p.before - p.after} />}
      </span>
    ),
  },
];

export function WeekResultsDialog({ results, onClose }: { results: WeekResults; onClose: () => void }) {
  const gained = results.pitches.reduce((sum, p) => sum + p.gain, 0);
  const moved = results.pitches.filter((p) => p.after < p.before).length;
  const nothing = results.pitches.length === 0 && results.scouted.length === 0;
  return (
    <Modal label="Week results" className="week-results" onClose={onClose}>
      <header>
        <h2 className="title">Week results</h2>
      </header>
      {nothing ? (
        <Empty title="Nothing left to spend" />
      ) : (
        <>
          <Tiles columns={4} dense>
            <StatTile label="Pitches" value={results.pitches.length} numeric />
            <StatTile label="Interest" value={`+${gained}`} numeric />
            <StatTile label="Moved up" value={moved} numeric />
            <StatTile label="Scouted" value={results.scouted.length} numeric />
          </Tiles>
          {results.pitches.length > 0 && (
            <section className="ws-section">
              <span className="eyebrow">Pitches</span>
              <DataTable compact columns={columns} rows={results.pitches} rowKey={(p) => p.recruit_id} />
            </section>
          )}
          {results.scouted.length > 0 && (
            <section className="ws-section">
              <span className="eyebrow">Scouted</span>
              <p>{results.scouted.map((s) => `${s.name} (${s.position}, ${s.stars}★)`).join(" · ")}</p>
            </section>
          )}
        </>
      )}
      <footer className="ws-foot">
        <span />
        <Button variant="primary" onClick={onClose}>
          Done
        </Button>
      </footer>
    </Modal>
  );
}
