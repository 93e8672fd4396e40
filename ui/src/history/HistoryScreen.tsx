// The History screen: the league's memory in seven views over the records metadata.
import { useEffect, useState, type ReactNode } from "react";
import { api } from "../frame/api";
import { readEarly } from "../frame/earlyReads";
import { FrameBody, Page, PageHeader } from "../frame/layout";
import { Segmented } from "../controls/Segmented";
import type { ShellScreenProps } from "../frame/shell/types";
import { useKeptLoad } from "../frame/useKeptLoad";
import type { HistoryViewProps, RecordsMeta } from "./historyTypes";
import { LoadBlock } from "./LoadBlock";
import { AwardsView } from "./AwardsView";
import { HometownsView } from "./hometowns/HometownsView";
import { LeagueView } from "./league/LeagueView";
import { ProgramHistoryView } from "./program/ProgramHistoryView";
import { RecordBookView } from "./records/RecordBookView";
import { RushmoreView } from "./rushmore/RushmoreView";
import { timelineKey, TimelineView } from "./timeline/TimelineView";
import "./history.css";

export type HistoryView = "timeline" | "programs" | "program" | "hometowns" | "rushmore" | "records" | "awards";

export const HISTORY_VIEWS: ReadonlyArray<{ value: HistoryView; label: string }> = [
  { value: "timeline", label: "Timeline" },
  { value: "programs", label: "League" },
  { value: "program", label: "Program History" },
  { value: "hometowns", label: "Hometowns" },
  { value: "rushmore", label: "Rushmore" },
  { value: "records", label: "Record Book" },
  { value: "awards", label: "Awards" },
];

function viewBody(view: HistoryView, props: HistoryViewProps): ReactNode {
  switch (view) {
    case "timeline": return <TimelineView {...props} />;
    case "programs": return <LeagueView {...props} />;
    case "program": return <ProgramHistoryView {...props} />;
    case "hometowns": return <HometownsView {...props} />;
    case "rushmore": return <RushmoreView {...props} />;
    case "records": return <RecordBookView {...props} />;
    case "awards": return <AwardsView {...props} />;
  }
}

export function HistoryScreen({ programId, school, conference, eyebrow, actions, version, colors }: ShellScreenProps) {
  const [view, setView] = useState<HistoryView>("timeline");
  // Kept across reloads, so the open view and its controls stay as they are.
  const loaded = useKeptLoad(() => api.recordsMeta<RecordsMeta>(), String(version));
  // The screen opens on the timeline: on opening, its read goes out with the metadata's.
  useEffect(() => readEarly(timelineKey(version), () => api.historyTimeline()), []);
  return (
    <FrameBody school={colors}>
      <Page className="history-page">
        <PageHeader eyebrow={eyebrow} title="History">
          <Segmented<HistoryView> label="History view" value={view} onChange={setView} options={HISTORY_VIEWS} />
          {actions}
        </PageHeader>
        <LoadBlock load={loaded}>
          {(meta) => {
            const conferenceId = meta.conferences.find((c) => c.abbrev === conference)?.id ?? null;
            return viewBody(view, { meta, programId, school, conferenceId, version });
          }}
        </LoadBlock>
      </Page>
    </FrameBody>
  );
}
