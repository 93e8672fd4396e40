// One program's statistics tables under the chosen selectors, with the loading, empty and
// error states; the Stats screen and the Program page show it.
import { api, type Id } from "../frame/api";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { useKeptLoad } from "../frame/useKeptLoad";
import { StatTable } from "./StatTables";
import type { StatDetail, StatGroup, TeamStatsReply } from "./teamStats";

export function TeamStatsBody({ programId, version, group, detail }: { programId: Id; version: number; group: StatGroup; detail: StatDetail }) {
  // A reload keeps the tables on screen until the new reply replaces them.
  const { data, error } = useKeptLoad(() => api.teamStats<TeamStatsReply>(programId), `${programId}:${version}`);
  return (
    <>
      <ErrorText error={error} />
      {!data ? (
        !error && <Skeleton />
      ) : data.batting.length === 0 ? (
        <Empty title="No games played" />
      ) : (
        <StatTable reply={data} group={group} detail={detail} />
      )}
    </>
  );
}
