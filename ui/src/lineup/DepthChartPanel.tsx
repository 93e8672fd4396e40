// The depth chart: one card per position on the field, and the bench to
// click or drag onto a card as its backup.
import { useState } from "react";
import { Button } from "../controls/Button";
import { Section } from "../frame/layout";
import { PositionTag, Rating } from "../controls/Rating";
import { StatTile, Tiles } from "../controls/Tiles";
import { BATTING, BATTING_SHORT, ConditionBadge, gloveOf, POSITION_NAMES, weekday } from "./bits";
import { hitterOf, signed } from "./BattingOrderPanel";
import {
  depthAt,
  formatStarts,
  lastName,
  ovrAt,
  POSITIONS,
  predictedSits,
  restLabel,
  setBackup,
  startsPerWeek,
  type Card,
  type DepthEntry,
  type HitterPosition,
  type LineupView,
} from "./lineupCard";
import { usePointerDrag } from "./usePointerDrag";

// Grid cells (column start, span 2) of the nine cards in five rows.
const CARD_PLACES: ReadonlyArray<readonly [HitterPosition, number, number]> = [
  ["CF", 1, 3],
  ["LF", 2, 1],
  ["RF", 2, 5],
  ["SS", 3, 2],
  ["2B", 3, 4],
  ["3B", 4, 1],
  ["1B", 4, 5],
  ["DH", 5, 1],
  ["C", 5, 3],
];

interface Props {
  view: LineupView;
  card: Card;
  pos: HitterPosition;
  staffDepth: DepthEntry[] | null;
  onPos: (p: HitterPosition) => void;
  onEdit: (card: Card) => void;
}

export function sitsLabel(count: number): string {
  if (count === 0) return "Full lineup";
  return `${count} sit${count === 1 ? "s" : ""}`;
}

export function DepthChartPanel({ view, card, pos, staffDepth, onPos, onEdit }: Props) {
  const [hovered, setHovered] = useState<number | null>(null);
  const sits = predictedSits(card, view.hitters);
  const drag = usePointerDrag<number>((id, spot) => {
    const p = spot.key.replace("depth-", "") as HitterPosition;
    if (!POSITIONS.includes(p)) return;
    onEdit(setBackup(card, p, id, staffDepth));
    onPos(p);
  });
  const backups = POSITIONS.filter((p) => (depthAt(card, p)?.backup ?? null) !== null).length;
  const benchStarts = POSITIONS.reduce((t, p) => t + (4 - startsPerWeek(view, card, p)), 0);
  const sitting = card.order.filter((s) => sits.has(s.position)).map((s) => lastName(hitterOf(view, s.player_id)?.name ?? ""));
  const slotAt = (p: string) => card.order.find((s) => s.position === p);
  const starter = hitterOf(view, slotAt(pos)?.player_id);
  const inOrder = new Set(card.order.map((s) => s.player_id));
  const bench = view.hitters
    .filter((h) => !inOrder.has(h.player_id))
    .map((h) => ({ h, ovr: ovrAt(h, pos) }))
    .sort((a, b) => b.ovr - a.ovr);
  const glove = gloveOf(pos);
  const entry = depthAt(card, pos);
  const highlighted = drag.dragging ?? hovered;

  return (
    <div className="lu-depth">
      <Tiles columns={3} dense>
        <StatTile label="Backups" value={`${backups}/9`} numeric />
        <StatTile label="Bench starts / wk" value={formatStarts(benchStarts)} numeric />
        <StatTile
          label={view.next_game_day !== null ? `Next game · ${weekday(view.next_game_day)}` : "Next game"}
          value={sitsLabel(sits.size)}
          sub={sitting.length > 0 ? sitting.join(", ") : undefined}
        />
      </Tiles>
      <Section label="Depth chart">
        <div className="dc-field">
          {CARD_PLACES.map(([p, row, col]) => {
            const s = slotAt(p);
            const h = hitterOf(view, s?.player_id);
            const d = depthAt(card, p);
            const b = hitterOf(view, d?.backup);
            const over = drag.over?.key === `depth-${p}` && drag.dragging !== null;
            const lit = highlighted !== null && d?.backup === highlighted;
            const cls = ["dc-card", pos === p && "selected", over && "drop", lit && "lit"].filter(Boolean).join(" ");
            const rest = d?.rest_below ?? 0;
            return (
              <button
                key={p}
                type="button"
                className={cls}
                style={{ gridRow: row, gridColumn: `${col} / span 2` }}
                data-drop={`depth-${p}`}
                aria-label={`${POSITION_NAMES[p]}: ${h?.name ?? ""}, backup ${b?.name ?? "none"}`}
                onClick={() => onPos(p)}
              >
                <span className="dc-head">
                  <PositionTag position={p} />
                  {sits.has(p) && <span className="dc-sits">Sits</span>}
                  {h && <ConditionBadge condition={h.condition} />}
                </span>
                <span className="dc-starter">
                  <span>{lastName(h?.name ?? "")}</span> <Rating value={ovrAt(h, p)} />
                </span>
                <span className="dc-backup muted">
                  {b ? (
                    <>
                      {lastName(b.name)} <ConditionBadge condition={b.condition} /> <span className="num">{ovrAt(b, p)}</span>
                    </>
                  ) : (
                    "No backup"
                  )}
                </span>
                {b && h && h.condition < 100 && (
                  <span
                    className={h.condition < rest ? "dc-bar low" : "dc-bar"}
                    title={`Condition ${h.condition}% · rests below ${restLabel(rest)}`}
                  >
                    <span style={{ width: `${h.condition}%` }} />
                    <i style={{ left: `${rest}%` }} />
                  </span>
                )}
              </button>
            );
          })}
        </div>
      </Section>
      <Section
        label={`Bench · at ${pos}`}
        count={bench.length}
        actions={
          entry?.backup != null ? (
            <Button variant="quiet" size="sm" onClick={() => onEdit(setBackup(card, pos, null, staffDepth))}>
              No Backup
            </Button>
          ) : (
            <span className="faint">Click or drag to set a backup</span>
          )
        }
      >
        {bench.length === 0 ? (
          <p className="muted">No one on the bench</p>
        ) : (
          <div className="dc-bench" role="list">
            <div className="dc-bench-row head" aria-hidden="true">
              <span>Player</span>
              {BATTING_SHORT.map((b) => (
                <span key={b} className="num">{b}</span>
              ))}
              <span className="num">{glove === null ? "" : "Glv"}</span>
              <span className="num">{glove === null ? "" : "Arm"}</span>
              <span className="num">{pos}</span>
              <span className="num">±</span>
            </div>
            {bench.map(({ h, ovr }) => {
              const backs = card.depth.filter((d) => d.backup === h.player_id).map((d) => d.position);
              const delta = ovr - ovrAt(starter, pos);
              return (
                <button
                  key={h.player_id}
                  type="button"
                  role="listitem"
                  aria-pressed={entry?.backup === h.player_id}
                  className={drag.dragging === h.player_id ? "dc-bench-row dragging" : "dc-bench-row"}
                  onPointerDown={drag.start(h.player_id)}
                  onPointerEnter={() => setHovered(h.player_id)}
                  onPointerLeave={() => setHovered(null)}
                  onClick={() => {
                    if (!drag.justDropped()) onEdit(setBackup(card, pos, h.player_id, staffDepth));
                  }}
                >
                  <span className="dc-who">
                    <span>
                      {h.name} <ConditionBadge condition={h.condition} />
                    </span>
                    <span className="faint">
                      {h.listed} · Bats {h.bats}
                      {backs.map((p) => (
                        <span key={p} className={p === pos ? "dc-backs current" : "dc-backs"} title={`Backs up ${p}`}>
                          {p}
                        </span>
                      ))}
                    </span>
                  </span>
                  {BATTING.map((b, i) => (
                    <span key={b} className="num" title={b}>{h.batting[i]}</span>
                  ))}
                  <span className="num">{glove === null ? "" : h.fielding[glove]}</span>
                  <span className="num">{glove === null ? "" : h.fielding[3]}</span>
                  <span className="num"><Rating value={ovr} /></span>
                  <span className={delta > 0 ? "num good" : delta < 0 ? "num bad" : "num muted"}>{signed(delta)}</span>
                </button>
              );
            })}
          </div>
        )}
      </Section>
    </div>
  );
}
