// The pregame face: today's batting order and starting pitcher, edited for
// this game only, beside the opponent.
import { useState } from "react";
import { hitterPositions, pitchingLabels, type Id } from "../frame/api";
import { Button } from "../controls/Button";
import { formatOrdinal, formatSigned } from "../format/format";
import { Section } from "../frame/layout";
import { PlayerLink } from "../frame/ProfileProvider";
import { ProgramLink } from "../frame/ProgramLink";
import { PositionTag, Rating } from "../controls/Rating";
import { HeatTiles, MiniBar } from "../controls/Tiles";
import { teamThemeStyle } from "../frame/theme";
import { oddsFor, percent, player, ratingAt, type GameView, type HitterPosition, type Pregame, type Slot, type ViewPlayer } from "./gameView";
import { seasonBattingLine, seasonEra, seasonPitchingLine } from "./lines";
import { candidates, moveSlot, orderOf, replaceSlot, setPosition, sitting, startHim } from "./pregameEdit";

function condition(p: ViewPlayer | undefined): string {
  return p && p.condition !== null && p.condition < 100 ? ` ${p.condition}%` : "";
}

export function TeamHead({ view, side }: { view: GameView; side: 0 | 1 }) {
  const team = view.teams[side];
  return (
    <div className="gd-team school-band" style={teamThemeStyle(team.colors)}>
      <span className="eyebrow">
        {side === 1 ? "Home" : "Away"} · {team.w}-{team.l}
      </span>
      <span className="gd-team-school">
        <ProgramLink id={team.program_id} bare>
          {team.school}
        </ProgramLink>
      </span>
      <span className="nick">{team.nickname}</span>
    </div>
  );
}

function PitcherRatings({ p }: { p: ViewPlayer | undefined }) {
  if (!p) return null;
  return <HeatTiles labels={pitchingLabels} values={p.ratings.slice(0, 5)} columns={5} dense />;
}

function StarterCard({ view, id, first }: { view: GameView; id: Id; first: Id | null }) {
  const p = player(view, id);
  const odds = oddsFor(view.start_odds, id);
  return (
    <div className="gd-starter-card">
      <div className="gd-starter-name">
        <PlayerLink id={id}>{p?.name ?? "—"}</PlayerLink>
        <span className="faint">Throws {p?.hand}</span>
        {first !== null && id !== first && <span className="status-chip">Your pick</span>}
      </div>
      <PitcherRatings p={p} />
      <span className="muted">
        {seasonPitchingLine(p?.pitching ?? null)} · {p?.limit ?? 0} pitches today
        {odds ? ` · Their nine reaches ${percent(odds.reach)}` : ""}
      </span>
    </div>
  );
}

function StarterRow({ view, id, chosen, onChoose }: { view: GameView; id: Id; chosen: boolean; onChoose: () => void }) {
  const p = player(view, id);
  const ready = p?.readiness;
  const week = ready?.pitches_7_days ?? 0;
  const era = p?.pitching && p.pitching.outs > 0 ? seasonEra(p.pitching) : "—";
  return (
    <button type="button" role="radio" aria-checked={chosen} className="gd-sp-row" onClick={onChoose}>
      <span className="gd-radio" aria-hidden="true" />
      <span className="cell-name">
        <span>{p?.name ?? "—"}</span>
        <span className="faint">
          {p?.listed} · {p?.hand}
          {week > 0 ? ` · ${week}p this week` : ""}
        </span>
      </span>
      <Rating value={p?.ovr[0] ?? null} />
      <span className="gd-ready">
        <MiniBar value={ready?.percent ?? 100} tone={ready?.start_available === false ? "bad" : "good"} width={26} />
        <span className="num">{ready?.percent ?? 100}</span>
      </span>
      <span className="num">{p?.limit ?? "—"}</span>
      <span className="num">{era}</span>
      <span className="num">{percent(oddsFor(view.start_odds, id)?.reach)}</span>
    </button>
  );
}

function StarterPicker({ view, first, onPick }: { view: GameView; first: Id | null; onPick: (id: Id) => void }) {
  const [open, setOpen] = useState(false);
  const now = view.state.teams[view.user_side].pitcher.id;
  const scheduled = view.starters.filter((id) => id === first);
  const rest = view.starters.filter((id) => id !== first);
  const rested = rest.filter((id) => player(view, id)?.readiness?.start_available !== false);
  const tired = rest.filter((id) => player(view, id)?.readiness?.start_available === false);
  const shown = open || tired.includes(now);
  const group = (label: string, ids: readonly Id[]) =>
    ids.length > 0 && (
      <div className="gd-sp-group" role="radiogroup" aria-label={label}>
        <span className="eyebrow">{label}</span>
        {ids.map((id) => (
          <StarterRow key={id} view={view} id={id} chosen={id === now} onChoose={() => onPick(id)} />
        ))}
      </div>
    );
  return (
    <Section label="Starting pitcher">
      <StarterCard view={view} id={now} first={first} />
      <div className="gd-sp-list">
        <div className="gd-sp-head eyebrow" aria-hidden="true">
          <span />
          <span>SP</span>
          <span />
          <span>Ready</span>
          <span title="Pitches before he tires">Lim</span>
          <span>ERA</span>
          <span title="Their nine's chance to reach against him">Reach</span>
        </div>
        {group("Scheduled", scheduled)}
        {group("Rested", rested)}
        {tired.length > 0 &&
          (shown ? (
            group("Not ready", tired)
          ) : (
            <Button variant="quiet" size="sm" onClick={() => setOpen(true)}>
              Not ready · {tired.length}
            </Button>
          ))}
      </div>
    </Section>
  );
}

function HitterEditor({
  view,
  order,
  index,
  onOrder,
  onDone,
}: {
  view: GameView;
  order: readonly Slot[];
  index: number;
  onOrder: (order: Slot[]) => void;
  onDone: () => void;
}) {
  const slot = order[index]!;
  const p = player(view, slot.player_id);
  const mine = ratingAt(p, slot.position);
  return (
    <Section
      label={`Batting ${formatOrdinal(index + 1)} · ${slot.position}`}
      actions={
        <Button size="sm" title="Esc" onClick={onDone}>
          Done
        </Button>
      }
    >
      <div className="gd-editor-name">
        <b>{p?.name ?? "—"}</b>
        <span className="faint">
          {p?.listed} · {p?.hand}
        </span>
      </div>
      <div className="gd-positions" role="group" aria-label="Position">
        {hitterPositions.map((position) => {
          const holder = order.find((s) => s.position === position && s.player_id !== slot.player_id);
          return (
            <button
              key={position}
              type="button"
              aria-pressed={position === slot.position}
              title={holder ? `${player(view, holder.player_id)?.last ?? "—"} moves to ${slot.position}` : undefined}
              onClick={() => position !== slot.position && onOrder(setPosition(order, index, position))}
            >
              <span>{position}</span>
              <Rating value={ratingAt(p, position)} />
            </button>
          );
        })}
      </div>
      <div className="gd-replace" role="list" aria-label={`In for ${p?.last ?? "—"}`}>
        <div className="gd-replace-head eyebrow">
          <span>In for {p?.last ?? "—"}</span>
          <span>Reach</span>
          <span>{slot.position}</span>
          <span />
        </div>
        {candidates(view, order, index).map((c) => {
          const q = player(view, c.id);
          const diff = c.rating - mine;
          return (
            <button
              key={c.id}
              type="button"
              role="listitem"
              className="gd-replace-row"
              onClick={() => onOrder(replaceSlot(order, index, c.id))}
            >
              <span className="cell-name">
                <span>
                  {q?.name ?? "—"}
                  {condition(q)}
                </span>
                <span className="faint">
                  {q?.listed} · {q?.hand}
                  {c.bats !== null ? ` · Bats ${formatOrdinal(c.bats + 1)} at ${order[c.bats]!.position}` : ""}
                </span>
              </span>
              <span className="num">{percent(oddsFor(view.bat_odds, c.id)?.reach)}</span>
              <Rating value={c.rating} />
              <span className={`num ${diff > 0 ? "good" : diff < 0 ? "bad" : "muted"}`}>{formatSigned(diff)}</span>
            </button>
          );
        })}
      </div>
    </Section>
  );
}

function LineupRow({
  view,
  slot,
  index,
  selected,
  onSelect,
  onMove,
  starter,
}: {
  view: GameView;
  slot: Slot;
  index: number;
  selected: boolean;
  onSelect: () => void;
  onMove: (delta: -1 | 1) => void;
  starter: string;
}) {
  const p = player(view, slot.player_id);
  const name = p?.name ?? "—";
  return (
    <li className={selected ? "gd-order-row selected" : "gd-order-row"} onClick={onSelect} aria-selected={selected}>
      <span className="num faint">{index + 1}</span>
      <PositionTag position={slot.position} />
      <span className="cell-name">
        <span>
          {name}
          {condition(p)}
        </span>
        <span className="faint">
          {p?.hand} · {seasonBattingLine(p?.batting ?? null)}
        </span>
      </span>
      <span className="num" title={`Chance he reaches against ${starter}`}>
        {percent(oddsFor(view.bat_odds, slot.player_id)?.reach)}
      </span>
      <Rating value={ratingAt(p, slot.position)} />
      <span className="gd-move">
        {([-1, 1] as const).map((delta) => (
          <button
            key={delta}
            type="button"
            className="btn btn-quiet btn-sm"
            aria-label={`Move ${name} ${delta < 0 ? "up" : "down"}`}
            disabled={delta < 0 ? index === 0 : index === 8}
            onClick={(event) => {
              event.stopPropagation();
              onMove(delta);
            }}
          >
            {delta < 0 ? "▴" : "▾"}
          </button>
        ))}
      </span>
    </li>
  );
}

export interface PregameProps {
  view: GameView;
  pick: Pregame;
  firstStarter: Id | null;
  selected: number | null;
  onSelect: (index: number | null) => void;
  onPick: (pick: Pregame) => void;
}

export function PregameLineup({ view, pick, firstStarter, selected, onSelect, onPick }: PregameProps) {
  const order = orderOf(view);
  const opponent = view.state.teams[view.user_side === 1 ? 0 : 1].pitcher.id;
  const starterName = player(view, opponent)?.name ?? "—";
  const setOrder = (next: Slot[]) => onPick({ ...pick, order: next });
  const move = (index: number, delta: -1 | 1) => {
    setOrder(moveSlot(order, index, delta));
    if (selected === index) onSelect(index + delta);
    else if (selected === index + delta) onSelect(index);
  };
  const sits = sitting(view, order);
  return (
    <div className="gd-pre-cols">
      <Section
        label="Lineup"
        actions={
          pick.order !== null ? (
            <>
              <span className="faint">Today only</span>
              <Button size="sm" onClick={() => onPick({ ...pick, order: null })}>
                Card Lineup
              </Button>
            </>
          ) : (
            <span className="faint">Click a hitter to change him</span>
          )
        }
      >
        {sits.length > 0 && (
          <ul className="gd-sits">
            {sits.map((card) => {
              const p = player(view, card.player_id);
              return (
                <li key={card.player_id}>
                  <PositionTag position={card.position} />
                  <span>
                    {p?.name ?? "—"} sits
                    {p && p.condition !== null && p.condition < 100 ? ` · ${p.condition}%` : ""}
                  </span>
                  <Button size="sm" onClick={() => setOrder(startHim(order, card))}>
                    Start Him
                  </Button>
                </li>
              );
            })}
          </ul>
        )}
        <ol className="gd-order" aria-label="Batting order">
          {order.map((slot, index) => (
            <LineupRow
              key={slot.player_id}
              view={view}
              slot={slot}
              index={index}
              selected={selected === index}
              starter={starterName}
              onSelect={() => onSelect(selected === index ? null : index)}
              onMove={(delta) => move(index, delta)}
            />
          ))}
        </ol>
      </Section>
      {selected !== null && order[selected] ? (
        <HitterEditor
          view={view}
          order={order}
          index={selected}
          onOrder={(next) => setOrder(next)}
          onDone={() => onSelect(null)}
        />
      ) : (
        <StarterPicker view={view} first={firstStarter} onPick={(id) => onPick({ ...pick, starter: id })} />
      )}
    </div>
  );
}

const HANDS = ["R", "L", "S"] as const;

export function OpponentPanel({ view }: { view: GameView }) {
  const side = view.user_side === 1 ? 0 : 1;
  const team = view.state.teams[side];
  const starter = player(view, team.pitcher.id);
  const hands = HANDS.map((hand) => [hand, team.lineup.filter((e) => player(view, e.id)?.hand === hand).length] as const)
    .filter(([, n]) => n > 0)
    .map(([hand, n]) => `${n} ${hand}`)
    .join(" · ");
  return (
    <>
      <TeamHead view={view} side={side} />
      <Section label="Their starter">
        <div className="gd-starter-card">
          <div className="gd-starter-name">
            <PlayerLink id={team.pitcher.id}>{starter?.name ?? "—"}</PlayerLink>
            <span className="faint">Throws {starter?.hand}</span>
          </div>
          <PitcherRatings p={starter} />
          <span className="muted">
            {seasonPitchingLine(starter?.pitching ?? null)} · {team.pitcher.limit} pitches today
          </span>
        </div>
      </Section>
      <Section label="Their lineup" count={hands}>
        <ol className="gd-their-order">
          {team.lineup.map((entry, index) => {
            const p = player(view, entry.id);
            return (
              <li key={entry.id}>
                <span className="num faint">{index + 1}</span>
                <PositionTag position={entry.position} />
                <span>
                  <PlayerLink id={entry.id}>{p?.name ?? "—"}</PlayerLink> <span className="faint">{p?.hand}</span>
                </span>
                <Rating value={ratingAt(p, entry.position as HitterPosition)} />
              </li>
            );
          })}
        </ol>
      </Section>
    </>
  );
}
