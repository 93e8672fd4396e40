// The week ahead's side-by-side national ranks of the two teams, with their
// home and road records under them.
import { api, type Id } from "../../frame/api";
import { takeEarly } from "../../frame/earlyReads";
import { useSchool } from "../../frame/school";
import type { ScheduleRow } from "../../frame/shell/types";
import { useLoad } from "../../frame/useLoad";
import { homeRoad } from "./homeData";
import { rankBar, rankPlace, rankRows, rankValue, type RankRow, type TeamRank } from "./homeExtras";

/** The key under which Home may start a side's ranks early. */
export const ranksKey = (id: Id, version: unknown) => `team-ranks:${id}:${String(version)}`;

/** Both sides' ranks, fetched together; null when the panel is left out. */
export function useRankRows(programId: Id, opponent: Id, version: unknown): RankRow[] | null {
  const ranks = useLoad(
    () =>
      Promise.all(
        [programId, opponent].map((id) => takeEarly(ranksKey(id, version), () => api.teamRanks<TeamRank[]>(id))),
      ),
    [programId, opponent, version],
  );
  if (!ranks.data || ranks.error) return null;
  const rows = rankRows(ranks.data[0], ranks.data[1]);
  return rows.length > 0 ? rows : null;
}

function TapeRow({ row }: { row: RankRow }) {
  return (
    <div className="home-tape-row" title={row.title}>
      <span className="home-tape-value num">
        {rankValue(row.ours)} <span className="faint">{rankPlace(row.ours)}</span>
      </span>
      <span className="home-tape-bar mine">
        <i style={{ width: `${rankBar(row.ours)}%` }} />
      </span>
      <span className="label">{row.label}</span>
      <span className="home-tape-bar">
        <i style={{ width: `${rankBar(row.theirs)}%` }} />
      </span>
      <span className="home-tape-value right num">
        <span className="faint">{rankPlace(row.theirs)}</span> {rankValue(row.theirs)}
      </span>
    </div>
  );
}

export function RankTape({
  rows,
  programId,
  opponent,
  home,
  schedule,
  opponentSchedule,
}: {
  rows: RankRow[];
  programId: Id;
  opponent: Id;
  home: boolean;
  schedule: readonly ScheduleRow[];
  opponentSchedule: readonly ScheduleRow[] | undefined;
}) {
  const ours = useSchool(programId)?.school ?? "";
  const theirs = useSchool(opponent)?.school ?? "";
  const mine = homeRoad(schedule);
  const other = opponentSchedule ? homeRoad(opponentSchedule) : null;
  return (
    <div className="home-tape">
      <span className="eyebrow">National rank</span>
      {rows.map((r) => (
        <TapeRow key={r.key} row={r} />
      ))}
      <span className="sub muted">
        {other && `${theirs} ${home ? `${other.road} on the road` : `${other.home} at home`} · `}
        {ours} {home ? `${mine.home} at home` : `${mine.road} on the road`}
      </span>
    </div>
  );
}
