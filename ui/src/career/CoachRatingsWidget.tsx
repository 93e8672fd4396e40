// The coach's three ratings with his unplaced points: step buttons per rating,
// the effects the new ratings would give, and a button that places them.
import { useEffect, useState, type ReactElement } from "react";
import { api, type CoachPoints } from "../frame/api";
import { Button } from "../controls/Button";
import { ErrorText } from "../frame/feedback";
import { MINUS } from "../format/format";
import { plural } from "./careerLabels";
import type { CoachEffects, CoachRatings } from "./careerTypes";

const rows = [
  { key: "recruiting", label: "Recruiting", sub: "Pitch budget and card quality" },
  { key: "scouting", label: "Scouting", sub: "Scoutings a week" },
  { key: "development", label: "Development", sub: "Training picks and player growth" },
] as const;

const MAX_RATING = 99;

function useEffects(triple: CoachPoints): CoachEffects | null {
  const [effects, setEffects] = useState<CoachEffects | null>(null);
  const [a, b, c] = triple;
  useEffect(() => {
    let live = true;
    setEffects(null);
    api.coachEffects<CoachEffects>([a, b, c]).then(
      (reply) => live && setEffects(reply),
      () => {},
    );
    return () => {
      live = false;
    };
  }, [a, b, c]);
  return effects;
}

function Part({ text, up }: { text: string; up: boolean }) {
  return <span className={up ? "good" : undefined}>{text}</span>;
}

function effectLine(index: number, now: CoachEffects, next: CoachEffects) {
  const parts: ReactElement[] = [];
  if (index === 0) {
    parts.push(<Part key="p" up={next.pitches > now.pitches} text={`${plural(next.pitches, "pitch", "pitches")} a week`} />);
    parts.push(<Part key="b" up={next.budget > now.budget} text={`${next.budget}-point budget`} />);
  } else if (index === 1) {
    parts.push(<Part key="s" up={next.scouts > now.scouts} text={`${plural(next.scouts, "scouting", "scoutings")} a week`} />);
  } else {
    parts.push(<Part key="k" up={next.picks > now.picks} text={plural(next.picks, "training pick", "training picks")} />);
    parts.push(<span key="g">player growth</span>);
  }
  const threshold = next.next[index];
  const word = ["pitch", "scouting", "pick"][index];
  return (
    <>
      {parts.map((part, i) => (
        <span key={i}>
          {i > 0 && " · "}
          {part}
        </span>
      ))}
      {threshold !== null && threshold !== undefined && <span className="faint">{` · next ${word} at ${threshold}`}</span>}
    </>
  );
}

export function CoachRatingsWidget({ coach, onPlaced }: { coach: CoachRatings; onPlaced: (coach: CoachRatings) => void }) {
  const [inc, setInc] = useState<[number, number, number]>([0, 0, 0]);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const current: CoachPoints = [coach.recruiting, coach.scouting, coach.development];

  useEffect(() => {
    setInc([0, 0, 0]);
  }, [coach.recruiting, coach.scouting, coach.development, coach.points]);

  const placed = inc[0] + inc[1] + inc[2];
  const left = coach.points - placed;
  const fresh: CoachPoints = [current[0] + inc[0], current[1] + inc[1], current[2] + inc[2]];
  const now = useEffects(current);
  const next = useEffects(fresh);

  const step = (index: number, by: number) =>
    setInc((old) => {
      const out: [number, number, number] = [...old];
      out[index] += by;
      return out;
    });

  const place = () => {
    setBusy(true);
    setError(null);
    api.spendCoachPoints<CoachRatings>(inc).then(
      (reply) => {
        setBusy(false);
        onPlaced(reply);
      },
      (e: unknown) => {
        setBusy(false);
        setError(e);
      },
    );
  };

  return (
    <div className="coach-ratings">
      {rows.map((row, i) => {
        const value = fresh[i];
        return (
          <div key={row.key} className="coach-rating">
            <div className="coach-rating-head">
              <span>{row.label}</span>
              <span className="num">
                <b>{value}</b>
                {inc[i] > 0 && <span className="good">{` +${inc[i]}`}</span>}
              </span>
              {coach.points > 0 && (
                <span className="coach-rating-steps">
                  <Button size="sm" aria-label={`Less ${row.label}`} disabled={inc[i] === 0 || busy} onClick={() => step(i, -1)}>
                    {MINUS}
                  </Button>
                  <Button
                    size="sm"
                    aria-label={`More ${row.label}`}
                    disabled={left <= 0 || value >= MAX_RATING || busy}
                    onClick={() => step(i, 1)}
                  >
                    +
                  </Button>
                </span>
              )}
            </div>
            <div
              className="coach-rating-bar"
              role="meter"
              aria-label={row.label}
              aria-valuemin={0}
              aria-valuemax={MAX_RATING}
              aria-valuenow={current[i]}
            >
              <span className="now" style={{ width: `${(current[i] / MAX_RATING) * 100}%` }} />
              <span className="added" style={{ width: `${(inc[i] / MAX_RATING) * 100}%` }} />
            </div>
            <div className="coach-rating-sub">{now && next ? effectLine(i, now, next) : row.sub}</div>
          </div>
        );
      })}
      {coach.points > 0 && (
        <div className="coach-ratings-foot">
          <span>{plural(left, "point", "points")} to place</span>
          <Button variant="primary" size="sm" disabled={placed === 0} busy={busy} onClick={place}>
            {`Place ${placed > 0 ? `${placed} ` : ""}${placed === 1 ? "Point" : "Points"}`}
          </Button>
        </div>
      )}
      {error !== null && <ErrorText error={error} />}
    </div>
  );
}
