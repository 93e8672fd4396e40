// The hometown map with its list of states, and the summary tiles above them.
import { useState, type ReactNode } from "react";
import type { Id } from "../frame/api";
import { StatTile, Tiles } from "../controls/Tiles";
import { HometownMap } from "./HometownMap";
import type { HometownPlayer, HometownReply } from "./hometownTypes";
import { medianMiles, share, stateCounts, withCommas } from "./towns";

export function StateList({
  players,
  limit = 12,
  focus,
  onFocus,
}: {
  players: readonly HometownPlayer[];
  limit?: number;
  focus: string | null;
  onFocus?: (state: string | null) => void;
}) {
  const states = stateCounts(players).slice(0, limit);
  const most = states[0]?.[1] ?? 1;
  return (
    <div className="state-list" aria-label="Players by state">
      {states.map(([state, count]) => (
        <button
          key={state}
          type="button"
          className={state === focus ? "on" : undefined}
          aria-pressed={state === focus}
          disabled={!onFocus}
          onClick={() => onFocus?.(state === focus ? null : state)}
        >
          <b>{state}</b>
          <span className="state-bar">
            <span style={{ width: `${(count / most) * 100}%` }} />
          </span>
          <span className="num">{count}</span>
        </button>
      ))}
    </div>
  );
}

export interface HometownLayoutProps {
  data: HometownReply;
  players: readonly HometownPlayer[];
  school: string;
  selectedId?: Id | null;
  onSelect: (id: Id) => void;
  showYears: boolean;
  stateLimit?: number;
}

export function HometownLayout({ stateLimit = 12, ...props }: HometownLayoutProps) {
  const [chosen, setChosen] = useState<string | null>(null);
  // A state none of the given players comes from is no focus (a narrower span drops it).
  const focus = chosen !== null && props.players.some((p) => p.home_state === chosen) ? chosen : null;
  return (
    <div className="hometown-layout">
      <HometownMap {...props} focus={focus} />
      <StateList players={props.players} limit={stateLimit} focus={focus} onFocus={setChosen} />
    </div>
  );
}

export function HometownSummary({
  data,
  players,
  lead,
}: {
  data: HometownReply;
  players: readonly HometownPlayer[];
  lead?: ReactNode;
}) {
  const n = players.length;
  const states = new Set(players.map((p) => p.home_state)).size;
  const inState = players.filter((p) => p.home_state === data.campus.state).length;
  const near = players.filter((p) => p.miles <= 250).length;
  const farthest = players.reduce((m, p) => Math.max(m, p.miles), 0);
  return (
    <Tiles columns={4}>
      {lead ?? <StatTile label="Players" value={n} sub={`${states} states`} numeric />}
      <StatTile label="In-state" value={share(inState, n)} sub={`${inState} from ${data.campus.state}`} numeric />
      <StatTile label="Within 250 mi" value={share(near, n)} sub={`${near} players`} numeric />
      <StatTile
        label="Median distance"
        value={`${withCommas(medianMiles(players))} mi`}
        sub={`Farthest ${withCommas(farthest)} mi`}
        numeric
      />
    </Tiles>
  );
}
