// The batter due up against the pitcher on the mound, with the odds of the
// plate appearance.
import { hittingLabels, pitchingLabels } from "../frame/api";
import { formatOrdinal } from "../format/format";
import { Portrait, classYearIndex, faceFromKey, schoolMark } from "../portrait";
import { PositionTag } from "../controls/Rating";
import { HeatTiles, Meter } from "../controls/Tiles";
import { battingSide, percent, player, type GameView, type ViewPlayer } from "./gameView";
import { dayLine, pitcherDayLine, seasonBattingLine } from "./lines";

function Face({ view, side, p }: { view: GameView; side: 0 | 1; p: ViewPlayer | undefined }) {
  if (!p) return null;
  const team = view.teams[side];
  return (
    <Portrait
      face={faceFromKey(p.face_key)}
      colors={team.colors}
      mark={schoolMark(team.school)}
      year={classYearIndex(p.class)}
      size={44}
      backdrop
      title={`${p.name} portrait`}
    />
  );
}

export function Matchup({ view }: { view: GameView }) {
  const state = view.state;
  const bats = battingSide(state);
  const fields = bats === 0 ? 1 : 0;
  const batting = state.teams[bats];
  const entry = batting.lineup[batting.up];
  if (!entry || state.over) return null;
  const batter = player(view, entry.id);
  const onDeck = batting.lineup[(batting.up + 1) % batting.lineup.length];
  const mound = state.teams[fields].pitcher;
  const pitcher = player(view, mound.id);
  const fatigue = Math.round(mound.fatigue ?? 0);
  const today = dayLine(batting.batting.find((l) => l.player_id === entry.id));
  const pitched = state.teams[fields].pitching.find((l) => l.player_id === mound.id);
  const tired = (pitcher?.ratings ?? []).map((r, k) => (k >= 1 && k <= 3 ? Math.round(r - (mound.fatigue ?? 0)) : r));
  return (
    <section className="gd-matchup" aria-label="Matchup">
      <div className="gd-side">
        <Face view={view} side={bats} p={batter} />
        <div className="gd-side-text">
          <span className="eyebrow">At bat · {formatOrdinal(batting.up + 1)} in the order</span>
          <span className="gd-side-name">
            <b>{batter?.name ?? "—"}</b> <PositionTag position={entry.position} /> <span className="faint">Bats {batter?.hand}</span>
          </span>
          <span>{today || "First time up"}</span>
          <span className="muted">{seasonBattingLine(batter?.batting ?? null)}</span>
          {batter && <HeatTiles labels={hittingLabels.slice(0, 4)} values={batter.ratings.slice(0, 4)} columns={4} dense />}
          {onDeck && <span className="faint">On deck: {player(view, onDeck.id)?.name ?? "—"}</span>}
        </div>
      </div>
      <div className="gd-odds" aria-label="Matchup odds">
        {(
          [
            ["Reach", state.odds?.reach],
            ["K", state.odds?.k],
            ["HR", state.odds?.hr],
          ] as const
        ).map(([label, value]) => (
          <div key={label}>
            <span className="eyebrow">{label}</span>
            <span className="num">{percent(value)}</span>
          </div>
        ))}
      </div>
      <div className="gd-side">
        <Face view={view} side={fields} p={pitcher} />
        <div className="gd-side-text">
          <span className="eyebrow">Pitching</span>
          <span className="gd-side-name">
            <b>{pitcher?.name ?? "—"}</b> <span className="faint">Throws {pitcher?.hand}</span>
          </span>
          <span>{pitcherDayLine(pitched)}</span>
          <Meter label={fatigue > 0 ? `Pitches · tiring, −${fatigue}` : "Pitches"} value={mound.pitches} max={mound.limit} />
          {pitcher && <HeatTiles labels={pitchingLabels} values={tired} columns={5} dense />}
        </div>
      </div>
    </section>
  );
}
