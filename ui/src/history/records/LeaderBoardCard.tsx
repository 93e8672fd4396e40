// One board's leading rows as a card; opening it shows the full ranking.
import type { Id } from "../../frame/api";
import { Icon } from "../../controls/Icon";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { formatLeaderValue, type StatBoard } from "./leaders";

export function LeaderBoardCard({
  board,
  limit,
  showYears,
  programId,
  onOpen,
}: {
  board: StatBoard;
  limit: number;
  showYears: boolean;
  programId: Id;
  onOpen?: () => void;
}) {
  const head = (
    <>
      <strong className="leader-card-stat">{board.stat}</strong>
      {board.title !== board.stat && <span className="faint leader-card-title">{board.title}</span>}
      {onOpen && (
        <span className="leader-card-open">
          Full list
          <Icon name="right" size={12} />
        </span>
      )}
    </>
  );
  const rows = board.rows.slice(0, limit);
  return (
    <article className="leader-card" aria-label={board.title}>
      {onOpen ? (
        <button type="button" className="leader-card-head" aria-label={`${board.title}: full ranking`} onClick={onOpen}>
          {head}
        </button>
      ) : (
        <div className="leader-card-head">{head}</div>
      )}
      {rows.length === 0 ? (
        <p className="faint leader-card-none">No qualifiers</p>
      ) : (
        <ol className="leader-card-rows">
          {rows.map((r) => (
            <li
              key={`${r.player_id}:${r.program_id}:${r.years}:${r.rank}`}
              className={r.program_id === programId ? "mine" : undefined}
            >
              <span className="faint num leader-rank">{r.rank}</span>
              <span className="leader-who">
                <PlayerLink id={r.player_id}>{r.name}</PlayerLink>
                <span className="faint leader-sub">
                  <ProgramLink id={r.program_id} bare>
                    {r.school}
                  </ProgramLink>
                  {showYears && ` · ${r.years}`}
                </span>
              </span>
              <span className="num leader-value">{formatLeaderValue(r.value, board.format)}</span>
            </li>
          ))}
        </ol>
      )}
    </article>
  );
}
