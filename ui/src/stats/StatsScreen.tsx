// The Stats screen of the user's program: this season's batting, pitching and fielding.
import { useState } from "react";
import { api } from "../frame/api";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { FrameBody, Page, PageHeader } from "../frame/layout";
import type { ShellScreenProps } from "../frame/shell/types";
import { useKeptLoad } from "../frame/useKeptLoad";
import { StatSelectors, StatTable } from "./StatTables";
import type { StatDetail, StatGroup, TeamStatsReply } from "./teamStats";

export function StatsScreen({ programId, eyebrow, actions, version, colors }: ShellScreenProps) {
  const [group, setGroup] = useState<StatGroup>("batting");
  const [detail, setDetail] = useState<StatDetail>("standard");
  // A reload keeps the tables on screen until the new reply replaces them.
  const { data, error } = useKeptLoad(() => api.teamStats<TeamStatsReply>(programId), `${programId}:${version}`);

  return (
    <FrameBody school={colors}>
      <Page>
        <PageHeader eyebrow={eyebrow} title="Stats">
          <StatSelectors group={group} detail={detail} onGroup={setGroup} onDetail={setDetail} />
          {actions}
        </PageHeader>
        <ErrorText error={error} />
        {!data ? (
          !error && <Skeleton />
        ) : data.batting.length === 0 ? (
          <Empty title="No games played" />
        ) : (
          <StatTable reply={data} group={group} detail={detail} />
        )}
      </Page>
    </FrameBody>
  );
}
