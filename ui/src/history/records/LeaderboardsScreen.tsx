// The Leaderboards screen: the players' leaders and ratings, or the league's team table.
import { useEffect, useState } from "react";
import { api } from "../../frame/api";
import { readEarly } from "../../frame/earlyReads";
import { Skeleton } from "../../frame/feedback";
import { FrameBody, Page, PageHeader } from "../../frame/layout";
import { Segmented } from "../../controls/Segmented";
import type { ShellScreenProps } from "../../frame/shell/types";
import { useLoad } from "../../frame/useLoad";
import type { RecordsMeta } from "../historyTypes";
import { RetryLine } from "./RetryLine";
import { leadersCall, leadersKey } from "./leaders";
import { RecordsPanel } from "./RecordsPanel";
import { TeamStatsBoard } from "./TeamStatsBoard";

type Board = "players" | "teams";

export function LeaderboardsScreen({ eyebrow, actions, version, programId, conference, year, standing }: ShellScreenProps) {
  const { data: meta, error, retry } = useLoad(() => api.recordsMeta<RecordsMeta>(), version);
  // The players' board opens on the national leaders of the newest season with a game,
  // this one once the user's program has played: then, on opening, that read goes out
  // with the metadata's.
  useEffect(() => {
    if (!standing || standing.w + standing.l === 0) return;
    const call = leadersCall({ kind: "season", year }, { kind: "national" }, "batting", null);
    if (call?.command === "leaders") readEarly(leadersKey(call, version), () => api.leaders(call.span, call.scope));
  }, []);
  const [board, setBoard] = useState<Board>("players");
  const conferenceId = meta?.conferences.find((c) => c.abbrev === conference)?.id ?? null;

  const lead = (
    <Segmented<Board>
      label="Leaderboard"
      value={board}
      options={[
        { value: "players", label: "Players" },
        { value: "teams", label: "Teams" },
      ]}
      onChange={setBoard}
    />
  );

  let body;
  if (error) {
    body = <RetryLine error={error} retry={retry} label="Retry" />;
  } else if (!meta) {
    body = (
      <>
        <div className="toolbar">{lead}</div>
        <Skeleton />
      </>
    );
  } else if (board === "teams") {
    body = <TeamStatsBoard meta={meta} programId={programId} conferenceId={conferenceId} version={version} lead={lead} />;
  } else {
    body = (
      <RecordsPanel meta={meta} programId={programId} conferenceId={conferenceId} version={version} mode="leaderboards" lead={lead} />
    );
  }

  return (
    <FrameBody>
      <Page className="leaderboards-page">
        <PageHeader eyebrow={eyebrow} title="Leaderboards">
          {actions}
        </PageHeader>
        {body}
      </Page>
    </FrameBody>
  );
}
