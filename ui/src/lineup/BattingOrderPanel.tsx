// The batting order: rows to drag or move with Alt+arrows, the field with
// the nine starters, the summary tiles and the next game's sits.
import { useRef, type KeyboardEvent } from "react";
import { DataTable, type Column } from "../controls/DataTable";
import { formatOrdinal } from "../format/format";
import { Section } from "../frame/layout";
import { PlayerLink } from "../frame/ProfileProvider";
import { PositionTag, Rating } from "../controls/Rating";
import { StatTile, Tiles } from "../controls/Tiles";
import { FieldDiagram } from "../gameday/FieldDiagram";
import {
  ConditionBadge,
  BATTING,
  BATTING_SHORT,
  armCounts,
  dayLabel,
  formatOps,
  gloveOf,
} from "./bits";
import { formatRate } from "../format/format";
import { lastName, moveSlotTo, ovrAt, putHitter, type Card, type LineupHitter, type LineupView } from "./lineupCard";
import { usePointerDrag } from "./usePointerDrag";

export const SPOTS: Readonly<Record<string, readonly [number, number]>> = {
  CF: [50, 14],
  LF: [18, 31],
  RF: [82, 31],
  SS: [34, 50],
  "2B": [66, 50],
  "3B": [18, 69],
  "1B": [82, 69],
  C: [50, 92],
  DH: [14, 92],
};

interface Props {
  view: LineupView;
  card: Card;
  dirty: boolean;
  slot: number;
  onSlot: (slot: number) => void;
  onEdit: (card: Card | null) => void;
}

export function hitterOf(view: LineupView, id: number | null | undefined): LineupHitter | undefined {
  return id === null || id === undefined ? undefined : view.hitters.find((h) => h.player_id === id);
}

export function lineupOvr(view: LineupView, card: Card): number {
  const sum = card.order.reduce((t, s) => t + ovrAt(hitterOf(view, s.player_id), s.position), 0);
  return Math.round(sum / Math.max(1, card.order.length));
}

export function BattingOrderPanel({ view, card, dirty, slot, onSlot, onEdit }: Props) {
  const rows = useRef<(HTMLDivElement | null)[]>([]);
  const move = (i: number, j: number) => {
    const next = moveSlotTo(card, i, j);
    if (!next) return;
    onEdit(next);
    onSlot(j);
    window.requestAnimationFrame(() => rows.current[j]?.focus());
  };
  const drag = usePointerDrag<number>((from, spot) => {
    const to = Number(spot.key.replace("slot-", ""));
    if (Number.isNaN(to)) return;
    move(from, to);
  });
  const showStats = card.order.some((s) => hitterOf(view, s.player_id)?.stats);
  const outOfPosition = card.order.filter((s) => s.position !== "DH" && hitterOf(view, s.player_id)?.listed !== s.position).length;

  const onKey = (k: number) => (e: KeyboardEvent) => {
    if (e.key === "Enter" || e.key === " ") {
      e.preventDefault();
      onSlot(k);
    } else if (e.key === "ArrowUp" || e.key === "ArrowDown") {
      e.preventDefault();
      const to = e.key === "ArrowUp" ? k - 1 : k + 1;
      if (to < 0 || to > 8) return;
      if (e.altKey) move(k, to);
      else {
        onSlot(to);
        rows.current[to]?.focus();
      }
    }
  };

  return (
    <div className="lu-batting">
      <Section label="Batting order" actions={<span className="faint">Drag or Alt+↑↓ to reorder</span>}>
        <div className={showStats ? "lu-order with-stats" : "lu-order"} role="list">
          <div className="lu-order-row head" aria-hidden="true">
            <span />
            <span />
            <span>Pos</span>
            <span>Hitter</span>
            {BATTING_SHORT.map((b) => (
              <span key={b} className="num">{b}</span>
            ))}
            <span className="num">Glv</span>
            <span className="num">Arm</span>
            {showStats && (
              <>
                <span className="num lu-opt">AVG</span>
                <span className="num">OPS</span>
                <span className="num lu-opt">HR</span>
              </>
            )}
            <span className="num">OVR</span>
            <span />
          </div>
          {card.order.map((s, k) => {
            const h = hitterOf(view, s.player_id);
            const glove = gloveOf(s.position);
            const target = drag.over?.key === `slot-${k}` && drag.dragging !== null && drag.dragging !== k;
            const mark = target ? (drag.dragging! > k ? " drop-before" : " drop-after") : "";
            return (
              <div
                key={s.player_id}
                ref={(el) => {
                  rows.current[k] = el;
                }}
                role="listitem"
                tabIndex={0}
                data-drop={`slot-${k}`}
                aria-current={slot === k ? "true" : undefined}
                className={`lu-order-row${slot === k ? " selected" : ""}${drag.dragging === k ? " dragging" : ""}${mark}`}
                onPointerDown={drag.start(k)}
                onClick={() => {
                  if (!drag.justDropped()) onSlot(k);
                }}
                onKeyDown={onKey(k)}
              >
                <span className="lu-grip" aria-hidden="true">⋮⋮</span>
                <span className="num muted">{k + 1}</span>
                <PositionTag position={s.position} />
                <span className="lu-name">
                  {h ? <PlayerLink id={h.player_id}>{h.name}</PlayerLink> : "—"}
                  {h && <span className="faint" title={`Bats ${h.bats}`}> {h.bats}</span>}
                  {h && <ConditionBadge condition={h.condition} />}
                  {h && s.position !== "DH" && h.listed !== s.position && (
                    <span className="lu-listed" title={`Listed ${h.listed}`}>{h.listed}</span>
                  )}
                </span>
                {BATTING.map((b, i) => (
                  <span key={b} className="num" title={b}>{h?.batting[i] ?? ""}</span>
                ))}
                <span className="num">{glove === null ? "" : h?.fielding[glove]}</span>
                <span className={armCounts(s.position) ? "num" : "num faint"}>{s.position === "DH" ? "" : h?.fielding[3]}</span>
                {showStats && (
                  <>
                    <span className="num lu-opt">{h?.stats ? formatRate(h.stats.h, h.stats.ab) : ""}</span>
                    <span className="num">{h?.stats ? formatOps(h.stats) : ""}</span>
                    <span className="num lu-opt">{h?.stats ? h.stats.hr : ""}</span>
                  </>
                )}
                <span className="num"><Rating value={ovrAt(h, s.position)} /></span>
                <span className="lu-moves">
                  <button type="button" className="btn btn-quiet btn-sm" aria-label={`Move ${h?.name ?? ""} up`} disabled={k === 0} onClick={(e) => { e.stopPropagation(); move(k, k - 1); }}>▴</button>
                  <button type="button" className="btn btn-quiet btn-sm" aria-label={`Move ${h?.name ?? ""} down`} disabled={k === 8} onClick={(e) => { e.stopPropagation(); move(k, k + 1); }}>▾</button>
                </span>
              </div>
            );
          })}
        </div>
      </Section>
      <div className="lu-side">
        <Section label="In the field">
          <div className="lu-field">
            <FieldDiagram lit={[false, false, false]} />
            {card.order.map((s, k) => {
              const h = hitterOf(view, s.player_id);
              const [left, top] = SPOTS[s.position]!;
              return (
                <button
                  key={s.position}
                  type="button"
                  className={slot === k ? "lu-spot selected" : "lu-spot"}
                  style={{ left: `${left}%`, top: `${top}%` }}
                  aria-label={`${s.position}: ${h?.name ?? ""}, batting ${formatOrdinal(k + 1)}`}
                  onClick={() => onSlot(k)}
                >
                  <span className="lu-spot-pos">{s.position} <b>{ovrAt(h, s.position)}</b></span>
                  <span className="lu-spot-name">{lastName(h?.name ?? "")}</span>
                </button>
              );
            })}
          </div>
        </Section>
        <Tiles columns={3} dense>
          <StatTile label="Lineup OVR" value={lineupOvr(view, card)} rating={lineupOvr(view, card)} numeric />
          <StatTile label="Out of position" value={outOfPosition} numeric />
          <StatTile label="Bench" value={view.hitters.length - 9} numeric />
        </Tiles>
        {view.next_game_day !== null && (
          <Section label={`Next game · ${dayLabel(view.next_game_day)}`} actions={dirty ? <span className="faint">Saved lineup</span> : undefined}>
            {view.sits.length === 0 ? (
              <p className="muted">Full lineup</p>
            ) : (
              <ul className="lu-sits">
                {view.sits.map((sit) => {
                  const starter = hitterOf(view, sit.player_id);
                  return (
                    <li key={sit.position}>
                      <PositionTag position={sit.position} /> {lastName(starter?.name ?? "")}{" "}
                      {starter && <ConditionBadge condition={starter.condition} />} → {hitterOf(view, sit.replaced_by)?.name}
                    </li>
                  );
                })}
              </ul>
            )}
          </Section>
        )}
      </div>
    </div>
  );
}

interface BenchRow {
  h: LineupHitter;
  ovr: number;
}

/** The hitters not in the order, best at the selected slot's position first. */
export function BenchPanel({ view, card, slot, onEdit }: { view: LineupView; card: Card; slot: number; onEdit: (c: Card) => void }) {
  const s = card.order[slot]!;
  const starter = hitterOf(view, s.player_id);
  const inOrder = new Set(card.order.map((o) => o.player_id));
  const rows: BenchRow[] = view.hitters
    .filter((h) => !inOrder.has(h.player_id))
    .map((h) => ({ h, ovr: ovrAt(h, s.position) }))
    .sort((a, b) => b.ovr - a.ovr);
  const glove = gloveOf(s.position);
  const base = ovrAt(starter, s.position);
  const columns: Column<BenchRow>[] = [
    { key: "pos", label: "Pos", render: (r) => <PositionTag position={r.h.listed} quiet /> },
    {
      key: "name",
      label: "Hitter",
      main: true,
      // The hand and the condition stay whole beside the name's twelve letters.
      floor: 18,
      render: (r) => (
        <span className="lu-bench-name">
          <span className="lu-bench-player">{r.h.name}</span> <span className="faint">{r.h.bats}</span> <ConditionBadge condition={r.h.condition} />
        </span>
      ),
    },
    { key: "ovr", label: s.position, title: `OVR at ${s.position}`, align: "right", sort: (r) => r.ovr, render: (r) => <Rating value={r.ovr} /> },
    {
      key: "delta",
      label: "+/−",
      title: `Against ${starter?.name ?? ""} at ${s.position}`,
      align: "right",
      sort: (r) => r.ovr - base,
      render: (r) => <span className={r.ovr - base > 0 ? "num good" : r.ovr - base < 0 ? "num bad" : "num muted"}>{signed(r.ovr - base)}</span>,
    },
    ...BATTING_SHORT.map((label, i) => ({ key: label, label, title: BATTING[i], align: "right" as const, sort: (r: BenchRow) => r.h.batting[i]!, render: (r: BenchRow) => r.h.batting[i] })),
    ...(glove === null
      ? []
      : [
          { key: "glv", label: "Glv", align: "right" as const, sort: (r: BenchRow) => r.h.fielding[glove]!, render: (r: BenchRow) => r.h.fielding[glove] },
          { key: "arm", label: "Arm", align: "right" as const, sort: (r: BenchRow) => r.h.fielding[3]!, render: (r: BenchRow) => r.h.fielding[3] },
        ]),
    { key: "pa", label: "PA", align: "right", hide: 1, render: (r) => r.h.stats?.pa ?? "" },
    { key: "avg", label: "AVG", align: "right", hide: 2, render: (r) => (r.h.stats ? formatRate(r.h.stats.h, r.h.stats.ab) : "") },
    { key: "ops", label: "OPS", align: "right", render: (r) => (r.h.stats ? formatOps(r.h.stats) : "") },
    { key: "hr", label: "HR", align: "right", hide: 2, render: (r) => r.h.stats?.hr ?? "" },
  ];
  return (
    <Section
      label="Bench"
      count={rows.length}
      actions={<span className="faint">Click to sub in at {s.position} for {lastName(starter?.name ?? "")}</span>}
    >
      {rows.length === 0 ? (
        <p className="muted">No one on the bench</p>
      ) : (
        <DataTable<BenchRow> className="lu-bench-table" columns={columns} rows={rows} rowKey={(r) => r.h.player_id} compact onActivate={(r) => onEdit(putHitter(card, slot, r.h.player_id))} />
      )}
    </Section>
  );
}

export function signed(v: number): string {
  if (v > 0) return `+${v}`;
  if (v < 0) return `−${-v}`;
  return "0";
}

