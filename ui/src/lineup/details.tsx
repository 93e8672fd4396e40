// The detail panel beside the lineup: the selected slot, depth position or
// pitching role, with the choices that change it.
import { Button } from "../controls/Button";
import { formatInnings, formatOrdinal, formatRate } from "../format/format";
import { Section } from "../frame/layout";
import { Rating } from "../controls/Rating";
import { Slider } from "../controls/Slider";
import { StatTile, Tiles } from "../controls/Tiles";
import {
  armCounts,
  BATTING,
  BATTING_SHORT,
  DAYS,
  FIELDING,
  fieldingRuns,
  gloveOf,
  HitterLine,
  PITCHING,
  PitcherLine,
  POSITION_NAMES,
  roleOf,
} from "./bits";
import { hitterOf, signed } from "./BattingOrderPanel";
import {
  depthAt,
  formatStarts,
  givePosition,
  lastName,
  ovrAt,
  POSITIONS,
  predictedSits,
  putHitter,
  putReliever,
  putStarter,
  restLabel,
  restMarks,
  setRestLine,
  startsPerWeek,
  type Card,
  type DepthEntry,
  type HitterPosition,
  type LineupHitter,
  type LineupView,
} from "./lineupCard";
import { pitcherOf, type PitchPick } from "./PitchingStaffPanel";

const tone = (v: number) => (v > 0 ? "num good" : v < 0 ? "num bad" : "num muted");

export function SlotDetail({ view, card, slot, onEdit }: { view: LineupView; card: Card; slot: number; onEdit: (c: Card) => void }) {
  const s = card.order[slot]!;
  const h = hitterOf(view, s.player_id);
  const glove = gloveOf(s.position);
  const others = card.order
    .map((o, k) => ({ o, k, h: hitterOf(view, o.player_id) }))
    .filter((x) => x.k !== slot)
    .sort((a, b) => ovrAt(b.h, s.position) - ovrAt(a.h, s.position));
  const lines = [...(h?.fielding_stats ?? [])].sort((a, b) => b.outs - a.outs);
  return (
    <>
      <span className="eyebrow">Batting {formatOrdinal(slot + 1)} · {s.position}</span>
      <h2>{h?.name ?? "—"}</h2>
      <p className="muted">
        Listed {h?.listed}
        {h && h.condition < 100 && ` · ${h.condition}% condition`}
      </p>
      <Section label="Position">
        <div className="lu-pos-buttons">
          {POSITIONS.map((p) => {
            const holder = card.order.find((o) => o.position === p);
            return (
              <button
                key={p}
                type="button"
                className="btn btn-sm"
                aria-pressed={p === s.position}
                title={p === s.position ? undefined : `${lastName(hitterOf(view, holder?.player_id)?.name ?? "")} moves to ${s.position}`}
                onClick={() => onEdit(givePosition(card, slot, p))}
              >
                {p} <span className="num">{ovrAt(h, p)}</span>
              </button>
            );
          })}
        </div>
        <div className="lu-ratings">
          {BATTING_SHORT.map((b, i) => (
            <span key={b} title={BATTING[i]}>
              <span className="faint">{b}</span> <Rating value={h?.batting[i] ?? null} />
            </span>
          ))}
          {glove !== null && (
            <>
              <span title={FIELDING[glove]}>
                <span className="faint">Glv</span> <Rating value={h?.fielding[glove] ?? null} />
              </span>
              <span>
                <span className="faint">Arm</span> <Rating value={h?.fielding[3] ?? null} off={!armCounts(s.position)} />
              </span>
            </>
          )}
          <span>
            <span className="faint">At {s.position}</span> <Rating value={ovrAt(h, s.position)} />
          </span>
        </div>
      </Section>
      <Section label="Season stats">
        <HitterLine stats={h?.stats ?? null} full />
      </Section>
      <Section label="Defense">
        <div className="lu-ratings">
          {FIELDING.map((f, i) => (
            <span key={f} className={(i === 3 ? armCounts(s.position) : glove === i) ? undefined : "faint"}>
              <span className="faint">{f}</span> <span className="num">{h?.fielding[i]}</span>
            </span>
          ))}
        </div>
        {lines.length === 0 ? (
          <p className="muted">No innings in the field</p>
        ) : (
          <table className="lu-fielding">
            <thead>
              <tr>
                <th>Pos</th>
                <th title="Games">G</th>
                <th title="Innings in the field">Inn</th>
                <th title="Errors">E</th>
                <th title="Fielding pct">FPct</th>
                <th title="Outs above average at the position">OAA</th>
                <th title="Range runs above average at the position">Rng</th>
                <th title="Arm runs above average at the position">Arm</th>
                <th title="Fielding runs above average at the position">Fld</th>
              </tr>
            </thead>
            <tbody>
              {lines.map((l) => (
                <tr key={l.position}>
                  <td>{l.position}</td>
                  <td className="num">{l.g}</td>
                  <td className="num">{formatInnings(l.outs)}</td>
                  <td className="num">{l.e}</td>
                  <td className="num">{formatRate(l.po + l.a, l.po + l.a + l.e)}</td>
                  <td className="num">{fieldingRuns(l.oaa)}</td>
                  <td className="num">{fieldingRuns(l.rng)}</td>
                  <td className="num">{fieldingRuns(l.arm)}</td>
                  <td className="num">{fieldingRuns(l.fld)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </Section>
      <Section label="In the lineup" count={others.length} actions={<span className="faint">Swap spots</span>}>
        <ul className="lu-choices">
          {others.map(({ o, k, h: other }) => {
            const ovr = ovrAt(other, s.position);
            return (
              <li key={o.player_id}>
                <button type="button" onClick={() => onEdit(putHitter(card, slot, o.player_id))}>
                  <span className="lu-stack">
                    <span>{other?.name}</span>
                    <span className="faint">
                      {other?.listed} · Bats {formatOrdinal(k + 1)} at {o.position}
                      {other && other.condition < 100 && ` · ${other.condition}%`}
                    </span>
                  </span>
                  <Rating value={ovr} />
                  <span className={tone(ovr - ovrAt(h, s.position))}>{signed(ovr - ovrAt(h, s.position))}</span>
                </button>
              </li>
            );
          })}
        </ul>
      </Section>
    </>
  );
}

function fieldingAt(h: LineupHitter | undefined, p: string): string {
  const line = h?.fielding_stats.find((l) => l.position === p);
  return line ? fieldingRuns(line.fld) : "—";
}

export function Pips({ value }: { value: number }) {
  return (
    <span className="lu-pips" title={`Estimated ${formatStarts(value)} starts per 4-game week`}>
      {[1, 2, 3, 4].map((k) => (
        <span key={k} className={value >= k ? "full" : value > k - 1 ? "half" : undefined} />
      ))}
    </span>
  );
}

export function DepthDetail({ view, card, pos, staffDepth, onEdit }: {
  view: LineupView;
  card: Card;
  pos: HitterPosition;
  staffDepth: DepthEntry[] | null;
  onEdit: (c: Card) => void;
}) {
  const k = card.order.findIndex((s) => s.position === pos);
  const starter = hitterOf(view, card.order[k]?.player_id);
  const entry = depthAt(card, pos);
  const backup = hitterOf(view, entry?.backup);
  const sits = predictedSits(card, view.hitters).has(pos);
  const glove = gloveOf(pos);
  const saved = depthAt(view.card, pos);
  const starts = startsPerWeek(view, card, pos);
  const note = sits
    ? `${lastName(starter?.name ?? "")} sits next game · ${lastName(backup?.name ?? "")} starts`
    : backup
      ? "Plays next game"
      : "No backup: plays every game";
  const rows: [string, (h: LineupHitter) => string | number, string?][] = [
    [`At ${pos}`, (h) => ovrAt(h, pos)],
    ["Condition", (h) => `${h.condition}%`],
    ...BATTING.map((b, i) => [b, (h: LineupHitter) => h.batting[i]!] as [string, (h: LineupHitter) => number]),
  ];
  if (glove !== null) {
    rows.push([FIELDING[glove]!, (h) => h.fielding[glove]!], ["Arm", (h) => h.fielding[3]!]);
    rows.push([`Fld at ${pos}`, (h) => fieldingAt(h, pos), `Fielding runs at ${pos} this season`]);
  }
  return (
    <>
      <span className="eyebrow">{pos} · Batting {formatOrdinal(k + 1)}</span>
      <h2>{POSITION_NAMES[pos]}</h2>
      <p className="muted">{note}</p>
      <table className="lu-compare">
        <thead>
          <tr>
            <th />
            <th>Starter<br /><b>{starter?.name ?? "None"}</b></th>
            <th>Backup<br /><b>{backup?.name ?? "None"}</b></th>
          </tr>
        </thead>
        <tbody>
          {rows.map(([label, value, title]) => (
            <tr key={label} title={title}>
              <td className="faint">{label}</td>
              <td className="num">{starter ? value(starter) : ""}</td>
              <td className="num">{backup ? value(backup) : ""}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <Slider
        label="Rest below"
        value={entry?.rest_below ?? 0}
        min={0}
        max={100}
        step={1}
        format={restLabel}
        disabled={!backup}
        saved={saved && saved.backup !== null ? saved.rest_below : undefined}
        marks={starter ? restMarks(card, pos, starter.condition, staffDepth) : []}
        onChange={(v) => onEdit(setRestLine(card, pos, v))}
        sub={
          <span className="lu-starts">
            <Pips value={starts} />{" "}
            {backup ? `${lastName(starter?.name ?? "")} averages ${formatStarts(starts)} starts per 4-game week` : "Starts every game"}
          </span>
        }
      />
    </>
  );
}

function roleName(pick: PitchPick): string {
  return pick.kind === "start" ? `${DAYS[pick.turn]} starter` : pick.kind === "closer" ? "Closer" : "Setup";
}

export function PitcherDetail({ view, card, pick, onEdit }: { view: LineupView; card: Card; pick: PitchPick; onEdit: (c: Card) => void }) {
  const id = pick.kind === "start" ? card.rotation[pick.turn] : pick.kind === "closer" ? card.closer : card.setup;
  const p = pitcherOf(view, id);
  const eyebrow = roleName(pick);
  const starters = new Set(card.rotation);
  const rate = (x: { sp: number; rp: number }) => (pick.kind === "start" ? x.sp : x.rp);
  const candidates = view.pitchers
    .filter((c) => c.player_id !== id && (pick.kind === "start" || !starters.has(c.player_id)))
    .sort((a, b) => rate(b) - rate(a));
  const put = (who: number | null) => {
    if (pick.kind === "start") {
      if (who !== null) onEdit(putStarter(card, pick.turn, who));
    } else onEdit(putReliever(card, pick.kind, who));
  };
  return (
    <>
      <span className="eyebrow">{eyebrow}</span>
      <h2>{p?.name ?? `No ${eyebrow.toLowerCase()}`}</h2>
      {p && (
        <>
          <p className="muted">Listed {p.listed}</p>
          <Tiles columns={3} dense>
            <StatTile label="SP" value={<Rating value={p.sp} />} />
            <StatTile label="RP" value={<Rating value={p.rp} />} />
            <StatTile label="Stamina" value={p.stamina} numeric />
          </Tiles>
          <Section label="Pitching ratings">
            <div className="lu-ratings">
              {PITCHING.map((r, i) => (
                <span key={r}>
                  <span className="faint">{r}</span> <Rating value={p.pitching[i] ?? null} />
                </span>
              ))}
            </div>
          </Section>
          <Section label="Season stats">
            <PitcherLine stats={p.stats} full />
          </Section>
        </>
      )}
      <Section
        label={pick.kind === "start" ? "Starters" : "Relievers"}
        count={candidates.length}
        actions={
          pick.kind !== "start" && p ? (
            <Button variant="quiet" size="sm" onClick={() => put(null)}>
              No {pick.kind === "closer" ? "Closer" : "Setup"}
            </Button>
          ) : undefined
        }
      >
        <ul className="lu-choices">
          {candidates.map((c) => (
            <li key={c.player_id}>
              <button type="button" onClick={() => put(c.player_id)}>
                <span className="lu-stack">
                  <span>{c.name}</span>
                  <span className="faint">
                    {[c.listed, roleOf(card, c.player_id) ?? "Bullpen", `Sta ${c.stamina}`, `${c.readiness.percent}%`].join(" · ")}
                  </span>
                </span>
                <Rating value={rate(c)} />
                <span className={tone(rate(c) - (p ? rate(p) : 0))}>{signed(rate(c) - (p ? rate(p) : 0))}</span>
              </button>
            </li>
          ))}
        </ul>
      </Section>
    </>
  );
}
