// The selected recruit: who he is, what the staff knows of him, where the
// user stands in his ranking, and the buttons to scout and pitch him.
import { hittingLabels, isPitcher, pitchingLabels, type Id } from "../frame/api";
import { Button } from "../controls/Button";
import { DataTable, type Column } from "../controls/DataTable";
import { formatOrdinal, MINUS, rangeOf } from "../format/format";
import { Section } from "../frame/layout";
import { faceFromKey, faceKey, Portrait, schoolMark } from "../portrait";
import { ProgramLink } from "../frame/ProgramLink";
import { GradeBadge, PositionTag, Rating, Stars } from "../controls/Rating";
import { MiniBar, StatTile, Tiles } from "../controls/Tiles";
import type { SchoolColors } from "../frame/theme";
import { coachLeft, coachOrder, GAIN_FULL, type Stage } from "./board";
import { PipGroup } from "./Headers";
import { LineChain } from "./LineChain";
import type { InterestLine, RecruitCard as Card, RecruitingState } from "./types";

export type Receipt =
  | { kind: "scout"; recruitId: Id; left: number; max: number }
  | {
      kind: "pitch";
      recruitId: Id;
      coach: string;
      gain: number;
      busted: boolean;
      oldRank: number;
      spent: number;
      budget: number;
      coachLeft: number;
    };

const UNSIGNED_FACE: SchoolColors = { primary: "#5d6675", secondary: "#d5d9e0" };

const interestColumns: ReadonlyArray<Column<InterestLine>> = [
  {
    key: "school",
    label: "School",
    render: (l) => (
      <span className="rc-school" title={l.school}>
        <span className="num muted">{l.rank}</span>
        <span className="rc-school-name">
          <ProgramLink id={l.program_id}>{l.school}</ProgramLink>
        </span>
      </span>
    ),
  },
  { key: "pr", label: "Pr", title: "Prestige", align: "right", render: (l) => <span className="num">{l.parts.prestige}</span> },
  { key: "loc", label: "Loc", title: "Location", align: "right", render: (l) => <span className="num">{l.parts.location}</span> },
  { key: "pt", label: "PT", title: "Playing time", align: "right", render: (l) => <span className="num">{l.parts.playing_time}</span> },
  { key: "fit", label: "Fit", align: "right", render: (l) => <span className="num">{l.parts.fit}</span> },
  { key: "fac", label: "Fac", title: "Clubhouse", align: "right", render: (l) => <span className="num">{l.parts.facilities}</span> },
  { key: "pit", label: "Pit", title: "Pitches", align: "right", render: (l) => <span className="num">{l.pitches}</span> },
  { key: "tot", label: "Tot", title: "Total", align: "right", render: (l) => <b className="num">{l.total}</b> },
];

function ReceiptBox({ receipt, rank }: { receipt: Receipt; rank: number }) {
  if (receipt.kind === "scout")
    return (
      <div className="rc-receipt">
        <span className="eyebrow">Scouted</span>
        <b>Report in</b>
        <span className="muted">
          {receipt.left} of {receipt.max} scoutings left
        </span>
      </div>
    );
  return (
    <div className={receipt.busted ? "rc-receipt busted" : "rc-receipt"}>
      <span className="eyebrow">Pitch · {receipt.coach}</span>
      <b>{receipt.busted ? "Busted" : `+${receipt.gain} interest`}</b>
      <span>
        {receipt.oldRank > rank ? `${formatOrdinal(receipt.oldRank)} → ${formatOrdinal(rank)}` : `Holds ${formatOrdinal(rank)}`}
      </span>
      <div className="rc-receipt-bars">
        <span className="eyebrow">Effect</span>
        <MiniBar value={Math.min(1, receipt.gain / GAIN_FULL) * 100} tone={receipt.busted ? "bad" : "good"} width={90} />
        <span className="num">
          +{receipt.gain}
          {receipt.busted && " lost"}
        </span>
        <span className="eyebrow">Cost</span>
        <MiniBar value={receipt.budget > 0 ? (receipt.spent / receipt.budget) * 100 : 0} width={90} />
        <span className="num">
          {receipt.spent}/{receipt.budget}
        </span>
      </div>
      <span className="muted">
        {receipt.coachLeft} pitches left with {receipt.coach}
      </span>
    </div>
  );
}

export interface RecruitCardProps {
  card: Card;
  state: RecruitingState;
  stage: Stage;
  pitchingWeek: boolean;
  programId: Id;
  school: string | null;
  colors: SchoolColors | null;
  busy: boolean;
  pitchOpen: boolean;
  autoPitch: boolean;
  onAutoPitch: (on: boolean) => void;
  receipt: Receipt | null;
  onTarget: (on: boolean) => void;
  onScout: () => void;
  onPitch: (coachId: Id) => void;
}

/** Whether the card's recruit can be pitched or scouted now. */
export function cardActions(card: Card, state: RecruitingState, pitchingWeek: boolean, busy: boolean, pitchOpen: boolean) {
  const r = card.recruit;
  const open = pitchingWeek && r.signed_with === null && !busy;
  return {
    canPitch: open && !r.pitched_this_week && !pitchOpen,
    canScout: open && !r.scouted && state.scouts_used < state.scouts_max,
  };
}

export function RecruitCard(props: RecruitCardProps) {
  const { card, state, stage, pitchingWeek, programId, school, colors, busy, pitchOpen, receipt } = props;
  const r = card.recruit;
  const mineSigned = school !== null && r.signed_with === school;
  const { canPitch, canScout } = cardActions(card, state, pitchingWeek, busy, pitchOpen);
  const lines = card.mine ? [...card.top, card.mine] : card.top;
  const labels = isPitcher(r.position) ? pitchingLabels : hittingLabels;
  const coaches = coachOrder(state.coaches);
  const signingDay = stage === "signing";

  return (
    <div className="recruit-card">
      <div className="rc-hero">
        <Portrait
          face={faceFromKey(faceKey(r))}
          colors={mineSigned ? colors : UNSIGNED_FACE}
          mark={mineSigned && school ? schoolMark(school) : null}
          year={0}
          size={84}
          backdrop
        />
        <div className="rc-hero-text">
          <span className="rc-hero-top">
            <PositionTag position={r.position} />
            <Stars count={r.stars} />
            <button
              type="button"
              className={r.target ? "rc-target on" : "rc-target"}
              aria-label={r.target ? "Remove from targets" : "Add to targets"}
              title={r.target ? "Target" : "Add to targets"}
              disabled={busy}
              onClick={() => props.onTarget(!r.target)}
            >
              {r.target ? "◉" : "◎"}
            </button>
          </span>
          <h2 className="title">
            {r.first_name} {r.last_name}
          </h2>
          <span className="muted">
            Bats / Throws: {card.bats} / {card.throws}
          </span>
          <span className="muted">
            {r.hometown}, {r.home_state}
            {r.signed_with !== null && ` · Signed with ${r.signed_with}`}
          </span>
        </div>
      </div>

      <Tiles columns={3}>
        <StatTile label="OVR" value={<Rating value={rangeOf(r.ovr)} size="lg" />} />
        <StatTile label="Potential" value={<GradeBadge grade={r.potential} />} />
        {signingDay && r.signed_with === null ? (
          <StatTile
            label="In line"
            value={r.line ? formatOrdinal(r.line.place) : "Out"}
            sub={r.line ? `${formatOrdinal(r.rank)} in interest` : undefined}
          />
        ) : (
          <StatTile label="Interest" value={formatOrdinal(r.rank)} />
        )}
      </Tiles>

      {signingDay && r.line && (
        <Section label="His line">
          <LineChain line={r.line} />
        </Section>
      )}

      {card.ratings && (
        <Section label="Scouting">
          <Tiles columns={3} dense>
            {card.ratings.map((band, i) => (
              <StatTile key={i} label={labels[i] ?? ""} value={<Rating value={rangeOf(band)} />} />
            ))}
          </Tiles>
        </Section>
      )}

      {receipt && receipt.recruitId === r.id && <ReceiptBox receipt={receipt} rank={r.rank} />}

      <Section label="Interest">
        <DataTable
          compact
          className="rc-interest"
          columns={interestColumns}
          rows={lines}
          rowKey={(l) => l.program_id}
          rowClass={(l) => (l.program_id === programId ? "mine" : undefined)}
        />
      </Section>

      {card.pitches.length > 0 && (
        <Section label="Your pitches">
          <ul className="rc-pitches">
            {card.pitches.map((p, i) => (
              <li key={i}>
                <span className="muted">Wk {p.week}</span>
                <span>{p.coach}</span>
                <MiniBar value={Math.min(1, p.gain / GAIN_FULL) * 100} tone={p.busted ? "bad" : "good"} width={60} />
                <span className={p.busted ? "bad" : "num"}>{p.busted ? "Busted" : `+${p.gain}`}</span>
              </li>
            ))}
          </ul>
          <p className="rc-banked">
            Banked <b className="good num">+{r.gained}</b>
          </p>
        </Section>
      )}

      {pitchingWeek && r.signed_with === null && (
        <div className="rc-foot">
          {!r.scouted && (
            <Button size="sm" disabled={!canScout} onClick={props.onScout}>
              Scout (S)
            </Button>
          )}
          {r.pitched_this_week ? (
            <span className="rc-flag">Pitched this week</span>
          ) : (
            <>
              <div className="rc-pitch-head">
                <span className="eyebrow">Pitch with</span>
                {card.reach !== null && card.reach < 100 && (
                  <span className="bad" title="Your program's prestige is below his bar. Pitches lose effect.">
                    Prestige penalty {MINUS}
                    {100 - card.reach}%
                  </span>
                )}
                <label className="rc-auto">
                  <input type="checkbox" checked={props.autoPitch} onChange={(e) => props.onAutoPitch(e.target.checked)} />
                  Auto-pitch
                </label>
              </div>
              <div className="rc-coaches">
                {coaches.map((c, i) => {
                  const left = coachLeft(c);
                  return (
                    <button
                      type="button"
                      key={c.coach_id}
                      className="rc-coach"
                      disabled={!canPitch || left === 0}
                      title={i < 9 ? `Pitch with ${c.name} (${i + 1})` : undefined}
                      onClick={() => props.onPitch(c.coach_id)}
                    >
                      <span className="rc-coach-name">
                        {i < 9 && <span className="muted">{i + 1}. </span>}
                        {c.name}
                      </span>
                      <span className="muted">{c.role === "head" ? "Head coach" : "Assistant"}</span>
                      <span className="num" title="Recruiting: bigger budget, better cards">
                        {c.recruiting}
                      </span>
                      <PipGroup left={left} max={c.max} title={`${left} of ${c.max} pitches left`} />
                    </button>
                  );
                })}
              </div>
            </>
          )}
        </div>
      )}
    </div>
  );
}
