// What one call of signing day resolved: your signees, your class rank, the
// lines you moved up in, who signed elsewhere and the nation's best signings.
import { useEffect, useState, type ReactNode } from "react";
import { Button } from "../controls/Button";
import { formatOrdinal, rangeOf } from "../format/format";
import { Modal } from "../dialogs/Modal";
import { prefersReducedMotion } from "../frame/motion";
import { GradeBadge, PositionTag, Rating, Stars } from "../controls/Rating";
import { LineChain, SchoolChip } from "./LineChain";
import { useCountUp, useEntered } from "./motion";
import type { BoardRow, SigningReport } from "./types";

/** The step between entrances of n items, at most `cap` ms. */
export const entranceStep = (n: number, cap: number) => Math.min(cap, 2400 / Math.max(1, n));

/** When each part of the report enters, in ms from the dialog's opening. */
export function signingTimings(report: SigningReport) {
  const signedStep = entranceStep(report.signed.length, 450);
  const classAt = 350 + report.signed.length * signedStep + (report.signed.length > 0 ? 250 : 0);
  const movesAt = classAt + (report.class_after.points > 0 ? 900 : 0);
  const moveStep = entranceStep(report.moves.length, 450);
  const lostAt = movesAt + report.moves.length * moveStep + (report.moves.length > 0 ? 700 : 0);
  const lostStep = entranceStep(report.lost.length, 200);
  const nationalAt = lostAt + report.lost.length * lostStep + (report.lost.length > 0 ? 300 : 0);
  const nationalStep = entranceStep(report.national.length, 140);
  return { signedAt: 350, signedStep, classAt, movesAt, moveStep, lostAt, lostStep, nationalAt, nationalStep };
}

export function Entrance({ at, skip, className, children }: { at: number; skip: boolean; className?: string; children: ReactNode }) {
  const shown = useEntered(at, skip);
  return <div className={`${className ?? ""} enter${shown ? " shown" : ""}`}>{children}</div>;
}

function ClassBox({ report, at, skip }: { report: SigningReport; at: number; skip: boolean }) {
  const { class_before: before, class_after: after } = report;
  const straight = before.points === 0 || before.rank === after.rank;
  const rank = useCountUp(after.rank, { from: straight ? after.rank : before.rank, delay: at, skip });
  const points = useCountUp(after.points, { from: before.points, delay: at, skip });
  const change = before.points > 0 ? before.rank - after.rank : 0;
  return (
    <Entrance at={at} skip={skip} className="ws-class">
      <span className="eyebrow">Class rank</span>
      <span className="ws-class-rank num">{formatOrdinal(rank)}</span>
      {change !== 0 && (
        <span className={change > 0 ? "good" : "bad"}>
          {change > 0 ? "▲" : "▼"}
          {Math.abs(change)}
        </span>
      )}
      <span className="ws-class-points muted num">{points} pts</span>
    </Entrance>
  );
}

function splitName(name: string): [string, string] {
  const space = name.indexOf(" ");
  return space < 0 ? [name, ""] : [name.slice(0, space), name.slice(space + 1)];
}

export interface SigningResultsProps {
  report: SigningReport;
  board: readonly BoardRow[];
  school: string | null;
  onClose: () => void;
}

export function SigningResults({ report, board, school, onClose }: SigningResultsProps) {
  const [skip, setSkip] = useState(prefersReducedMotion);
  const t = signingTimings(report);
  const rows = new Map(board.map((r) => [r.id, r]));

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.target instanceof HTMLButtonElement) return;
      if (event.key === " ") {
        event.preventDefault();
        setSkip(true);
      } else if (event.key === "Enter") {
        event.preventDefault();
        onClose();
      }
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [onClose]);

  const eyebrow =
    report.first_wave === report.last_wave ? `Wave ${report.last_wave}` : `Waves ${report.first_wave}–${report.last_wave}`;
  let title = "No Signings";
  if (report.signed.length > 0) title = `${report.signed.length} Signed`;
  else if (report.done) title = "Signing Complete";
  let note = "Space to skip";
  if (report.done) note = "Board cleared. Walk-ons fill open spots.";
  else if (skip) note = "New leads are up.";

  return (
    <Modal label="Signing results" className="wave-show" onClose={onClose}>
      <div className="ws-body" onClick={() => setSkip(true)}>
        <header>
          <span className="eyebrow">
            {eyebrow} · {report.national_count.toLocaleString()} signed nationally
          </span>
          <h2 className="title">{title}</h2>
        </header>
        {report.signed.length > 0 && (
          <div className="ws-signees">
            {report.signed.map((s, i) => {
              const [first, rest] = splitName(s.name);
              const row = rows.get(s.recruit_id);
              return (
                <Entrance key={s.recruit_id} at={t.signedAt + i * t.signedStep} skip={skip} className="signee-card">
                  <span className="signee-top">
                    <PositionTag position={s.position} />
                    <Stars count={s.stars} />
                  </span>
                  <span className="signee-name">
                    {first} <b>{rest}</b>
                  </span>
                  {s.national_rank !== null && <span className="muted">#{s.national_rank} nationally</span>}
                  {row && (
                    <span className="signee-grades">
                      <Rating value={rangeOf(row.ovr)} />
                      <GradeBadge grade={row.potential} />
                    </span>
                  )}
                  <span className="signee-stamp">Signed</span>
                </Entrance>
              );
            })}
          </div>
        )}
        {report.class_after.points > 0 && <ClassBox report={report} at={t.classAt} skip={skip} />}
        {report.moves.length > 0 && (
          <section className="ws-section">
            <span className="eyebrow">Moving up</span>
            {report.moves.map((m, i) => {
              const at = t.movesAt + i * t.moveStep;
              return (
                <Entrance key={m.recruit_id} at={at} skip={skip} className="ws-row">
                  <PositionTag position={m.position} />
                  <span className="ws-name">{m.name}</span>
                  <Stars count={m.stars} />
                  <LineChain line={m.after} from={m.before} delay={at + 450} skip={skip} />
                  <Entrance at={at + 900} skip={skip} className="ws-note">
                    {m.after.place === 1 ? "You're up" : `${formatOrdinal(m.after.place)} in line`}
                  </Entrance>
                </Entrance>
              );
            })}
          </section>
        )}
        {report.lost.length > 0 && (
          <section className="ws-section">
            <span className="eyebrow">Signed elsewhere</span>
            {report.lost.map((s, i) => (
              <Entrance key={s.recruit_id} at={t.lostAt + i * t.lostStep} skip={skip} className="ws-row">
                <PositionTag position={s.position} />
                <span className="ws-name">{s.name}</span>
                <Stars count={s.stars} />
                <SchoolChip school={s.school} colors={s.colors} />
                {s.passed && <span className="muted">You passed</span>}
              </Entrance>
            ))}
          </section>
        )}
        {report.national.length > 0 && (
          <section className="ws-section">
            <span className="eyebrow">Around the nation</span>
            {report.national.map((s, i) => (
              <Entrance
                key={s.recruit_id}
                at={t.nationalAt + i * t.nationalStep}
                skip={skip}
                className={s.school === school ? "ws-row ws-national mine" : "ws-row ws-national"}
              >
                <span className="ws-rank num muted">{s.national_rank !== null ? `#${s.national_rank}` : ""}</span>
                <PositionTag position={s.position} />
                <span className="ws-name">{s.name}</span>
                <Stars count={s.stars} />
                <SchoolChip school={s.school} colors={s.colors} />
              </Entrance>
            ))}
          </section>
        )}
      </div>
      <footer className="ws-foot">
        <span className="muted">{note}</span>
        <Button variant="primary" onClick={onClose}>
          {report.done ? "Done" : "Next Wave"}
        </Button>
      </footer>
    </Modal>
  );
}
