// The departing seniors' standing among the school's all-time best, from the
// Mount Rushmore candidate list (rank order, score a fraction of 1).
import type { Column } from "../controls/DataTable";
import type { Id } from "../frame/api";
import { MiniBar } from "../controls/Tiles";

export interface RushmoreCandidate {
  player_id: Id;
  score: number;
}

export interface Legacy {
  /** Whole percent. */
  score: number;
  /** Place in the candidate list, from 1. */
  rank: number;
}

export function legacyByPlayer(candidates: readonly RushmoreCandidate[]): Map<Id, Legacy> {
  const out = new Map<Id, Legacy>();
  candidates.forEach((c, i) => {
    if (!out.has(c.player_id)) out.set(c.player_id, { score: Math.round(c.score * 100), rank: i + 1 });
  });
  return out;
}

export function legacyColumn<R extends { id: Id }>(legacy: ReadonlyMap<Id, Legacy>): Column<R> {
  return {
    key: "legacy",
    label: "Legacy",
    title: "Mount Rushmore score: 60% WAR, 30% awards, 10% team success, against the school's best",
    sort: (r) => legacy.get(r.id)?.score ?? -1,
    render: (r) => {
      const entry = legacy.get(r.id);
      if (!entry) return <span className="faint">—</span>;
      return (
        <span className="legacy-cell">
          <MiniBar value={entry.score} />
          <span className="num">{entry.score}</span>
          <span className="faint" title="All-time rank at this school">
            #{entry.rank}
          </span>
        </span>
      );
    },
  };
}
