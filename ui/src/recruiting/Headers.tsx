// The recruiting page's summaries: the budget strip in the page header, the
// targets header of the pitching weeks and the wave header of signing day.
import { Fragment, type ReactNode } from "react";
import { Button } from "../controls/Button";
import { ErrorText } from "../frame/feedback";
import { formatOrdinal } from "../format/format";
import { Meter } from "../controls/Tiles";
import { coachLeft, coachOrder, LAST_PITCHING_WEEK, type Stage } from "./board";
import type { BoardRow, RecruitingState } from "./types";

/** The page eyebrow with each " · " part kept on one line: a narrow band breaks only between parts. */
export function EyebrowParts({ text }: { text: string }) {
  return (
    <>
      {text.split(" · ").map((part, i) => (
        <Fragment key={i}>
          {i > 0 && " · "}
          <span className="eyebrow-part">{part}</span>
        </Fragment>
      ))}
    </>
  );
}

export function PipGroup({ left, max, title }: { left: number; max: number; title?: string }) {
  return (
    <span className="rb-pips" title={title}>
      {Array.from({ length: max }, (_, i) => (
        <span key={i} className={i < left ? "on" : undefined} />
      ))}
    </span>
  );
}

function StripItem({ label, value, spent, children }: { label: string; value: ReactNode; spent?: boolean; children?: ReactNode }) {
  return (
    <div className={spent ? "rb-item spent" : "rb-item"}>
      <span className="eyebrow">{label}</span>
      <span className="rb-value num">{value}</span>
      {children}
    </div>
  );
}

export function BudgetStrip({ state, stage }: { state: RecruitingState; stage: Stage }) {
  if (stage === "done") {
    return (
      <div className="rb-strip">
        <StripItem label="Signed" value={`${state.signed} / ${state.signed + state.open_slots}`} />
        <StripItem label="Spots left" value={state.open_slots} spent={state.open_slots === 0} />
      </div>
    );
  }
  const coaches = coachOrder(state.coaches);
  const left = coaches.reduce((sum, c) => sum + coachLeft(c), 0);
  const max = coaches.reduce((sum, c) => sum + c.max, 0);
  const scoutsLeft = Math.max(0, state.scouts_max - state.scouts_used);
  return (
    <div className="rb-strip">
      <StripItem label="Pitches left" value={`${left} / ${max}`} spent={left === 0}>
        <span className="rb-groups">
          {coaches.map((c) => (
            <PipGroup key={c.coach_id} left={coachLeft(c)} max={c.max} title={`${c.name}: ${coachLeft(c)}/${c.max}`} />
          ))}
        </span>
      </StripItem>
      <StripItem label="Scouts left" value={`${scoutsLeft} / ${state.scouts_max}`} spent={scoutsLeft === 0}>
        <PipGroup left={scoutsLeft} max={state.scouts_max} />
      </StripItem>
      <StripItem label="Open spots" value={state.open_slots} />
    </div>
  );
}

export interface TargetsHeaderProps {
  week: number;
  targets: readonly BoardRow[];
  openSpots: number;
  busy: boolean;
  onReport: () => void;
  onSuggest: () => void;
}

export function TargetsHeader({ week, targets, openSpots, busy, onReport, onSuggest }: TargetsHeaderProps) {
  const leads = targets.filter((r) => r.rank === 1).length;
  const pitched = targets.filter((r) => r.pitched_this_week).length;
  const n = targets.length;
  const past = leads - openSpots;
  return (
    <div className="rec-summary">
      <div className="rec-summary-text">
        <span className="eyebrow">
          Week {week} of {LAST_PITCHING_WEEK}
          {n > 0 && ` · Pitched ${pitched} of ${n} this week`}
        </span>
        <h2 className="title">{n > 0 ? `Leading ${leads} of ${n} ${n === 1 ? "target" : "targets"}` : "No targets"}</h2>
      </div>
      <div className="rec-summary-meter">
        <Meter label="Leads / spots" value={Math.min(leads, openSpots)} max={Math.max(1, openSpots)} />
        {past > 0 && <span className="bad">+{past} past your spots</span>}
      </div>
      <div className="rec-summary-actions">
        {week >= 2 && (
          <Button size="sm" onClick={onReport} disabled={busy}>
            Week {week - 1} Report
          </Button>
        )}
        <Button size="sm" onClick={onSuggest} disabled={busy} title="Add the recruits a staff in your place would chase">
          Add Suggested
        </Button>
      </div>
    </div>
  );
}

export interface WaveHeaderProps {
  state: RecruitingState;
  leads: number;
  picks: number;
  label: string;
  title: string;
  recommended: boolean;
  busy: boolean;
  error: string | null;
  onSuggested: () => void;
  onClear: () => void;
  onWave: () => void;
}

export function WaveHeader(props: WaveHeaderProps) {
  const { state, leads, picks, label, title, recommended, busy, error } = props;
  const open = state.open_slots;
  const tooMany = picks > open;
  const rank = state.class && state.class.points > 0 ? ` · Class rank ${formatOrdinal(state.class.rank)}` : "";
  return (
    <div className="rec-summary wave">
      <div className="rec-summary-text">
        <span className="eyebrow">
          {state.on_board.toLocaleString()} unsigned nationally{rank}
        </span>
        <h2 className="title">{title}</h2>
      </div>
      <div className="rec-summary-meter">
        <Meter label="Roster spots" value={state.signed + Math.min(picks, open)} max={state.signed + open} />
        {tooMany && <span className="error">{open} spots open</span>}
      </div>
      <div className="rec-summary-actions">
        {leads > 0 && (
          <>
            <Button size="sm" onClick={props.onSuggested} disabled={busy || recommended}>
              Suggested
            </Button>
            <Button size="sm" onClick={props.onClear} disabled={busy || picks === 0}>
              Clear
            </Button>
          </>
        )}
        <Button variant="primary" onClick={props.onWave} busy={busy} disabled={tooMany}>
          {label}
        </Button>
      </div>
      <ErrorText error={error} />
    </div>
  );
}
