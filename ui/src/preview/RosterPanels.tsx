// The Season Preview's units, lineup and staff, and the roster changes.
import { ConferenceLink } from "../frame/ConferenceLink";
import { Button } from "../controls/Button";
import { PlayerLink } from "../frame/ProfileProvider";
import { PositionTag, Rating, Stars } from "../controls/Rating";
import { Section } from "../frame/layout";
import { ordinal } from "../standings/widgets";
import type { PreviewPlayer, SeasonPreview, UnitRow } from "./types";

function UnitChange({ unit }: { unit: UnitRow }) {
  if (unit.last === null) return null;
  const d = Math.round((unit.value - unit.last) * 10) / 10;
  if (Math.abs(d) < 0.5) return <span className="faint">Even with last year</span>;
  return <span className={d > 0 ? "good" : "bad"}>{d > 0 ? `+${d.toFixed(1)}` : d.toFixed(1).replace("-", "\u2212")} from last year</span>;
}

export function UnitsPanel({ preview }: { preview: SeasonPreview }) {
  return (
    <div className="preview-panel">
      <Section label="Units">
        <div className="preview-units">
          {preview.units.map((u) => (
            <div key={u.label} className="preview-unit">
              <span className="eyebrow">{u.label}</span>
              <Rating value={Math.round(u.value)} size="lg" />
              <span className="muted">{ordinal(u.national)} nationally</span>
              <span className="muted">
                {ordinal(u.conference)} in <ConferenceLink conference={preview.conference} />
              </span>
              <UnitChange unit={u} />
            </div>
          ))}
        </div>
      </Section>
    </div>
  );
}

function SlotList({ title, slots, onEdit }: { title: string; slots: SeasonPreview["lineup"]; onEdit: () => void }) {
  return (
    <div className="preview-panel">
      <Section
        label={title}
        actions={
          <Button size="sm" onClick={onEdit}>
            Edit
          </Button>
        }
      >
        <ul className="preview-list slots">
          {slots.map(({ slot, player }) => (
            <li key={`${slot}-${player.id}`}>
              <span className="faint slot">{slot}</span>
              <PositionTag position={player.position} />
              <span className="preview-name">
                <PlayerLink id={player.id}>{player.name}</PlayerLink> <span className="faint">{player.class}</span>
              </span>
              <span className="muted num preview-line">{player.line}</span>
              <Rating value={player.ovr} />
            </li>
          ))}
        </ul>
      </Section>
    </div>
  );
}

export function LineupPanels({ preview, onEdit }: { preview: SeasonPreview; onEdit: () => void }) {
  return (
    <div className="preview-row two">
      <SlotList title="Opening Day lineup" slots={preview.lineup} onEdit={onEdit} />
      <SlotList title="Pitching staff" slots={preview.staff} onEdit={onEdit} />
    </div>
  );
}

function Departure({ p }: { p: PreviewPlayer }) {
  return (
    <li>
      <PositionTag position={p.position} />
      <span className="preview-name">
        <PlayerLink id={p.id}>{p.name}</PlayerLink> <span className="faint">{p.class}</span>
      </span>
      <span className="num muted" title={p.line}>
        {p.war === null ? "" : `${p.war.toFixed(1)} WAR`}
      </span>
      <Rating value={p.ovr} />
    </li>
  );
}

export function RosterPanels({ preview }: { preview: SeasonPreview }) {
  const foot =
    `${preview.returning} returning · ${preview.newcomers.length} new` +
    (preview.war_returning !== null ? ` · ${Math.round(preview.war_returning * 100)}% of WAR back` : "");
  return (
    <div className="preview-row three">
      <div className="preview-panel">
        <Section label="Departures" count={preview.departures.length}>
          {preview.departures.length === 0 ? (
            <p className="faint">No one from last season's roster left.</p>
          ) : (
            <ul className="preview-list">
              {preview.departures.slice(0, 6).map((p) => (
                <Departure key={p.id} p={p} />
              ))}
            </ul>
          )}
        </Section>
      </div>
      <div className="preview-panel">
        <Section label="Newcomers" count={preview.newcomers.length}>
          {preview.newcomers.length === 0 ? (
            <p className="faint">No freshmen</p>
          ) : (
            <ul className="preview-list">
              {preview.newcomers.slice(0, 6).map((n) => (
                <li key={n.id}>
                  <PositionTag position={n.position} />
                  <span className="preview-name">
                    <PlayerLink id={n.id}>{n.name}</PlayerLink>
                  </span>
                  {n.stars ? <Stars count={n.stars} /> : <span className="faint">Walk-on</span>}
                  <Rating value={n.ovr} />
                </li>
              ))}
            </ul>
          )}
        </Section>
      </div>
      <div className="preview-panel">
        <Section label="Offseason risers">
          {preview.breakouts.length === 0 ? (
            <p className="faint">No gains recorded</p>
          ) : (
            <ul className="preview-list">
              {preview.breakouts.map((b) => (
                <li key={b.id}>
                  <PositionTag position={b.position} />
                  <span className="preview-name">
                    <PlayerLink id={b.id}>{b.name}</PlayerLink>
                  </span>
                  <span className="num">
                    <span className="faint">{b.before} →</span> <span className="good">+{b.after - b.before}</span>
                  </span>
                  <Rating value={b.after} />
                </li>
              ))}
            </ul>
          )}
        </Section>
        <p className="faint preview-foot">{foot}</p>
      </div>
    </div>
  );
}
