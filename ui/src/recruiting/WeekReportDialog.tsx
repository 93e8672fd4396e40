// The report that opens a recruiting week: the races the last week moved,
// the user's own pitches and the rival staffs working his targets.
import { useEffect } from "react";
import { Button } from "../controls/Button";
import { formatOrdinal } from "../format/format";
import { Modal } from "../dialogs/Modal";
import { PositionTag, Stars } from "../controls/Rating";
import { StatTile, Tiles } from "../controls/Tiles";
import { LAST_PITCHING_WEEK, plural } from "./board";
import { SchoolChip } from "./LineChain";
import { Entrance } from "./SigningResults";
import type { WeekMove, WeekReport } from "./types";

export const weekCategories: ReadonlyArray<{ label: string; test: (m: WeekMove) => boolean }> = [
  { label: "Lost the lead", test: (m) => m.before === 1 && m.after > 1 },
  { label: "Took the lead", test: (m) => m.before > 1 && m.after === 1 },
  { label: "Slipped", test: (m) => m.before > 1 && m.after > m.before },
  { label: "Moved up", test: (m) => m.after > 1 && m.after < m.before },
  { label: "Traded places", test: (m) => m.after > 1 && m.after === m.before },
];


function MoveRow({ move }: { move: WeekMove }) {
  const tone = move.after === 1 ? "good" : move.after < move.before ? "" : "bad";
  const first = move.passed_by[0];
  return (
    <>
      <PositionTag position={move.position} />
      <span className="ws-name">{move.name}</span>
      <Stars count={move.stars} />
      <span className={`num ${tone}`}>
        {formatOrdinal(move.before)} → {formatOrdinal(move.after)}
      </span>
      {first ? (
        <span className="wr-passed">
          <SchoolChip school={first.school} colors={first.colors} />
          {move.passed_by.length > 1 && <span className="muted num">+{move.passed_by.length - 1}</span>}
        </span>
      ) : (
        <span className="muted">Passed {move.passed}</span>
      )}
    </>
  );
}

export function WeekReportDialog({ report, onClose }: { report: WeekReport; onClose: () => void }) {
  const locked = report.week === LAST_PITCHING_WEEK;
  const sections = weekCategories.map((c) => ({ label: c.label, rows: report.moves.filter(c.test) }));
  const took = sections[1]!.rows.length;
  const lost = sections[0]!.rows.length;
  const change = report.leading_after - report.leading_before;
  const step = Math.min(120, 1600 / Math.max(1, report.moves.length));

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Enter" || event.target instanceof HTMLButtonElement) return;
      event.preventDefault();
      onClose();
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [onClose]);

  let at = 200;
  const drawn = sections
    .filter((s) => s.rows.length > 0)
    .map((s) => {
      const start = at;
      at += s.rows.length * step + 150;
      return { ...s, start };
    });

  return (
    <Modal label={`Week ${report.week} report`} className="week-report" onClose={onClose}>
      <header>
        <span className="eyebrow">
          Week {report.week}
          {locked ? " · Lists locked" : " report"}
        </span>
        <h2 className="title">
          {report.targets > 0
            ? `Leading ${report.leading_after} of ${report.targets} ${report.targets === 1 ? "target" : "targets"}`
            : "No targets"}
          {report.targets > 0 && change !== 0 && (
            <span className={change > 0 ? "good" : "bad"}>
              {" "}
              {change > 0 ? "▲" : "▼"}
              {Math.abs(change)}
            </span>
          )}
        </h2>
      </header>
      <Tiles columns={4} dense>
        <StatTile label="Leads taken" value={took} numeric />
        <StatTile label="Leads lost" value={lost} numeric />
        <StatTile
          label="Your pitches"
          value={report.pitches}
          numeric
          sub={report.pitches > 0 ? `+${report.gained} interest${report.busts > 0 ? ` · ${report.busts} busted` : ""}` : undefined}
        />
        <StatTile label="Rival pitches" value={report.rival_pitches} numeric sub="to your targets" />
      </Tiles>
      <div className="wr-body">
        {drawn.map((s) => (
          <section key={s.label} className="ws-section">
            <span className="eyebrow">{s.label}</span>
            {s.rows.map((m, i) => (
              <Entrance key={m.recruit_id} at={s.start + i * step} skip={false} className="ws-row wr-row">
                <MoveRow move={m} />
              </Entrance>
            ))}
          </section>
        ))}
        {report.targets > 0 && drawn.length === 0 && <p className="muted">No races moved.</p>}
        {report.rivals.length > 0 && (
          <section className="ws-section">
            <span className="eyebrow">Working your targets</span>
            {report.rivals.map((r, i) => (
              <Entrance key={r.school} at={at + i * step} skip={false} className="ws-row">
                <SchoolChip school={r.school} colors={r.colors} />
                <span className="muted">{plural(r.pitches, "pitch", "pitches")}</span>
              </Entrance>
            ))}
          </section>
        )}
      </div>
      <footer className="ws-foot">
        <span className="muted">
          {report.open_slots} open {report.open_slots === 1 ? "spot" : "spots"}
        </span>
        <Button variant="primary" onClick={onClose}>
          {locked ? "Signing Day" : `Week ${report.week + 1}`}
        </Button>
      </footer>
    </Modal>
  );
}
