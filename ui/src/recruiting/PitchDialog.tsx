// One pitch to one recruit, turn by turn: three cards with their effect, cost
// and bust chance, the budget, what is at stake, and the result with the
// user's new place in the recruit's ranking.
import { useEffect, useState } from "react";
import type { Id } from "../frame/api";
import { Button } from "../controls/Button";
import { isTypingTarget } from "../controls/DataTable";
import { formatOrdinal, type RatingRange } from "../format/format";
import { Modal } from "../dialogs/Modal";
import { PitchBudget, PitchCardButton, PitchCardHead } from "../frame/PitchCards";
import { SchoolMark } from "../frame/school";
import { useCountUp } from "./motion";
import { asRange, cardName, pitchGain, settled, standingOf, type PitchSnapshot, type Standing } from "./pitch";
import type { Pitch } from "./types";

export interface PitchDialogProps {
  pitch: Pitch;
  recruitName: string;
  coachName: string;
  snapshot: PitchSnapshot;
  programId: Id;
  busy: boolean;
  /** A card index 0 to 2, or null to bank. */
  onPlay: (card: number | null) => void;
  onClose: () => void;
}

function StandingLine({ standing, before }: { standing: Standing; before: number }) {
  if (!standing.visible) return <p className="pd-standing muted">Outside top 10</p>;
  return (
    <p className="pd-standing">
      {standing.rank < before && <span className="faint">{formatOrdinal(before)} → </span>}
      <b>{formatOrdinal(standing.rank)}</b>{" "}
      {standing.lead && (
        <span className="muted">
          Leads {standing.lead.school} by {standing.lead.by}
        </span>
      )}
      {standing.next && (
        <span className="muted">
          +{standing.next.need} to pass {standing.next.school}
        </span>
      )}
    </p>
  );
}

function Stake({ pitch }: { pitch: Pitch }) {
  const shown = useCountUp(pitch.gained, { duration: 450 });
  const open = pitch.status === "open";
  const last = pitch.plays[pitch.plays.length - 1];
  return (
    <div className={open ? "pd-stake" : "pd-stake lost"}>
      <span className="eyebrow">{open ? "At stake" : "Lost"}</span>
      <span className="pd-stake-value num">+{shown}</span>
      {open && last && (
        <span key={pitch.plays.length} className="pd-float num" aria-hidden="true">
          +{last.effect}
        </span>
      )}
    </div>
  );
}

function Ladder({ standing, programId }: { standing: Standing; programId: Id }) {
  return (
    <ol className="pd-ladder">
      {standing.ladder.map((row) => (
        <li key={row.programId ?? "you"} className={row.you ? "you" : row.passed ? "passed" : undefined}>
          <span className="pd-ladder-n num">{row.n}</span>
          <SchoolMark id={row.you ? programId : row.programId} />
          <span className="pd-ladder-school">{row.school}</span>
          <span className="pd-ladder-total num">{row.total}</span>
        </li>
      ))}
    </ol>
  );
}

function Result({ pitch, snapshot, standing, programId }: { pitch: Pitch; snapshot: PitchSnapshot; standing: Standing; programId: Id }) {
  const gain = useCountUp(pitchGain(pitch), { duration: 700 });
  if (pitch.status === "busted") {
    return (
      <div className="pd-result busted">
        <span className="pd-stamp">Busted</span>
        <p className="muted">
          +{pitch.gained} lost
          {snapshot.rank <= 10 && ` · holds ${formatOrdinal(snapshot.rank)}`}
        </p>
      </div>
    );
  }
  let place;
  if (!standing.visible) place = <span className="muted">Outside top 10</span>;
  else if (standing.rank < snapshot.rank)
    place = (
      <span>
        Up to <b>{formatOrdinal(standing.rank)}</b>{" "}
        <span className="good">▲{snapshot.rank - standing.rank}</span>
      </span>
    );
  else place = <span>Holds {formatOrdinal(standing.rank)}</span>;
  return (
    <div className="pd-result">
      <span className="pd-stamp num">+{gain}</span>
      <span className="eyebrow">{pitch.status === "exhausted" ? "Budget spent" : "Interest"}</span>
      <p className="pd-place">{place}</p>
      {standing.visible && <Ladder standing={standing} programId={programId} />}
    </div>
  );
}

export function PitchDialog({ pitch, recruitName, coachName, snapshot, programId, busy, onPlay, onClose }: PitchDialogProps) {
  const [preview, setPreview] = useState<RatingRange | null>(null);
  const over = settled(pitch);
  const standing = standingOf(snapshot, programId, pitch.status === "busted" ? 0 : pitch.gained);
  const last = pitch.plays[pitch.plays.length - 1];

  // A new play clears the preview.
  useEffect(() => setPreview(null), [pitch.plays.length]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.repeat || busy || isTypingTarget(event.target)) return;
      if (!over && pitch.hand) {
        const index = ["1", "2", "3"].indexOf(event.key);
        if (index >= 0 && index < pitch.hand.length) {
          event.preventDefault();
          onPlay(index);
        } else if (event.key === "b" || event.key === "B") {
          event.preventDefault();
          onPlay(null);
        }
      } else if (over && event.key === "Enter" && !(event.target instanceof HTMLButtonElement)) {
        event.preventDefault();
        onClose();
      }
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [busy, over, pitch.hand, onPlay, onClose]);

  const showStake = pitch.status !== "banked" && pitch.status !== "exhausted";
  return (
    <Modal label={`Pitch to ${recruitName}`} className={over ? "pitch-dialog" : "pitch-dialog pd-live"} onClose={() => over && onClose()}>
      <header className="pd-head">
        <div className="pd-title">
          <span className="eyebrow">Pitch · {coachName}</span>
          <h2 className="title">{recruitName}</h2>
          {!over && <StandingLine standing={standing} before={snapshot.rank} />}
        </div>
        {showStake && <Stake pitch={pitch} />}
      </header>
      <PitchBudget budget={pitch.budget} remaining={pitch.remaining} preview={preview} lastCost={last?.cost ?? 0} />
      {pitch.hand ? (
        <div className="pd-hand">
          <PitchCardHead />
          {pitch.hand.map((card, i) => (
            <PitchCardButton
              key={`${pitch.plays.length}-${i}`}
              name={cardName(card.cost)}
              cost={asRange(card.cost)}
              effect={asRange(card.effect)}
              budgetLeft={pitch.remaining}
              hotkey={String(i + 1)}
              disabled={busy}
              onPlay={() => onPlay(i)}
              onPreview={(on) => setPreview(on ? asRange(card.cost) : null)}
            />
          ))}
        </div>
      ) : (
        <Result pitch={pitch} snapshot={snapshot} standing={standing} programId={programId} />
      )}
      <footer className="pd-foot">
        {!over && (
          <span className="pd-last muted">
            {last ? (
              <>
                {cardName(last.card.cost)} <b className="good">+{last.effect}</b> for <b>{last.cost}</b>
              </>
            ) : (
              "Pick a card"
            )}
          </span>
        )}
        {over ? (
          <Button variant="primary" onClick={onClose}>
            Done <kbd>↵</kbd>
          </Button>
        ) : (
          <Button variant="primary" disabled={busy} onClick={() => onPlay(null)}>
            {pitch.gained > 0 ? `Bank +${pitch.gained}` : "End Pitch"} <kbd>B</kbd>
          </Button>
        )}
      </footer>
    </Modal>
  );
}

