// The Stats screen of the user's program: this season's batting, pitching and fielding.
import { useState } from "react";
import { FrameBody, Page, PageHeader } from "../frame/layout";
import type { ShellScreenProps } from "../frame/shell/types";
import { StatSelectors } from "./StatTables";
import { TeamStatsBody } from "./TeamStatsBody";
import type { StatDetail, StatGroup } from "./teamStats";

export function StatsScreen({ programId, eyebrow, actions, version, colors }: ShellScreenProps) {
  const [group, setGroup] = useState<StatGroup>("batting");
  const [detail, setDetail] = useState<StatDetail>("standard");
  return (
    <FrameBody school={colors}>
      <Page>
        <PageHeader eyebrow={eyebrow} title="Stats">
          <StatSelectors group={group} detail={detail} onGroup={setGroup} onDetail={setDetail} />
          {actions}
        </PageHeader>
        <TeamStatsBody programId={programId} version={version} group={group} detail={detail} />
      </Page>
    </FrameBody>
  );
}
