// The roster by position: returning players, new signees and the recruits
// the user is about to land (this wave's picks, or the targets he leads).
import { positions, type Id } from "../frame/api";
import { formatRange } from "../format/format";
import { PositionTag } from "../controls/Rating";
import { rangeMid } from "./board";
import type { BoardRow, RosterPlayer } from "./types";

export interface RosterViewProps {
  players: readonly RosterPlayer[];
  picks: readonly BoardRow[];
  pickLabel: string;
  selectedId: Id | null;
  onSelect: (id: Id) => void;
}

type Entry = { kind: "player"; player: RosterPlayer; ovr: number } | { kind: "pick"; row: BoardRow; ovr: number };

export function rosterColumns(players: readonly RosterPlayer[], picks: readonly BoardRow[]) {
  return positions.map((position) => {
    const entries: Entry[] = [
      ...players.filter((p) => p.position === position).map((player) => ({ kind: "player" as const, player, ovr: player.ovr })),
      ...picks.filter((r) => r.position === position).map((row) => ({ kind: "pick" as const, row, ovr: rangeMid(row.ovr) })),
    ];
    entries.sort((a, b) => b.ovr - a.ovr);
    return { position, entries };
  });
}

export function RosterView({ players, picks, pickLabel, selectedId, onSelect }: RosterViewProps) {
  const columns = rosterColumns(players, picks);
  const signed = players.filter((p) => p.class === "IN").length;
  return (
    <div className="rec-roster">
      <p className="rec-roster-legend muted">
        {players.length - signed} returning
        {signed > 0 && <> · <span className="rec-new">{signed} signed</span></>}
        {picks.length > 0 && (
          <>
            {" "}
            · <span className="rec-pick-mark">{picks.length} {pickLabel}</span>
          </>
        )}
      </p>
      <div className="rec-roster-grid">
        {columns.map(({ position, entries }) => (
          <div key={position} className="rec-roster-col">
            <div className="rec-roster-head">
              <PositionTag position={position} /> <span className="num muted">{entries.length}</span>
            </div>
            {entries.map((entry) =>
              entry.kind === "player" ? (
                <div
                  key={`p${entry.player.id}`}
                  className={entry.player.class === "IN" ? "rec-roster-cell new" : "rec-roster-cell"}
                  title={`${entry.player.first_name} ${entry.player.last_name} · ${entry.player.class}`}
                >
                  <span className="num">{entry.player.ovr}</span> {entry.player.last_name}{" "}
                  <span className="muted">{entry.player.class}</span>
                </div>
              ) : (
                <button
                  type="button"
                  key={`r${entry.row.id}`}
                  className={entry.row.id === selectedId ? "rec-roster-cell pick selected" : "rec-roster-cell pick"}
                  title={`${entry.row.first_name} ${entry.row.last_name} · ${pickLabel}`}
                  onClick={() => onSelect(entry.row.id)}
                >
                  <span className="num">{entry.row.ovr ? formatRange([entry.row.ovr.lo, entry.row.ovr.hi]) : "?"}</span>{" "}
                  {entry.row.last_name}
                </button>
              ),
            )}
          </div>
        ))}
      </div>
    </div>
  );
}
