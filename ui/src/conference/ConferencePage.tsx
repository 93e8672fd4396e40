// One conference of the season (one tier in a promotion league) in seven tabs.
import { useState, type ReactNode } from "react";
import { AwardsPanel } from "../awards/AwardsPanel";
import { api } from "../frame/api";
import { Button } from "../controls/Button";
import { Empty, Skeleton } from "../frame/feedback";
import { FrameBody, Page, PageHeader } from "../frame/layout";
import { Segmented } from "../controls/Segmented";
import { Select } from "../controls/Select";
import type { ShellScreenProps } from "../frame/shell/types";
import { useLoad } from "../frame/useLoad";
import { ConferenceHistoryTable } from "../history/conference/ConferenceHistoryTable";
import type { RecordsMeta } from "../history/historyTypes";
import { RecordsPanel } from "../history/records/RecordsPanel";
import type { PanelMode } from "../history/records/leaders";
import { RetryLine } from "../history/records/RetryLine";
import type { ConferenceStandings } from "../standings/types";
import { ConferenceOverview } from "./ConferenceOverview";
import { ConferencePrograms } from "./ConferencePrograms";
import { ConferenceScoreboard } from "./ConferenceScoreboard";
import { ConferenceTable } from "./ConferenceTable";
import { conferenceBlock, conferenceMembers, type ConferenceProgram } from "./conferenceRules";
import "./conference.css";

export const CONFERENCE_TABS = [
  { value: "overview", label: "Overview" },
  { value: "standings", label: "Standings" },
  { value: "programs", label: "Programs" },
  { value: "scoreboard", label: "Scoreboard" },
  { value: "leaders", label: "Leaders" },
  { value: "history", label: "History" },
  { value: "awards", label: "Awards" },
] as const;

const MEMBER_TABS = new Set(["overview", "standings", "programs"]);

interface PageData {
  standings: ConferenceStandings[];
  programs: ConferenceProgram[];
  meta: RecordsMeta;
}

export function ConferencePage(props: ShellScreenProps) {
  const { conferenceTarget, programId, year, version, conferenceTab, setConferenceTab, openConference, onBack, actions, displayWeek } = props;
  const abbrev = conferenceTarget ?? "";
  const loaded = useLoad<PageData>(
    () =>
      Promise.all([
        api.standings<ConferenceStandings[]>(),
        api.listPrograms<ConferenceProgram[]>(),
        api.recordsMeta<RecordsMeta>(),
      ]).then(([standings, programs, meta]) => ({ standings, programs, meta })),
    version,
  );
  const [leaderMode, setLeaderMode] = useState<PanelMode>("leaderboards");

  const data = loaded.data;
  const block = data ? conferenceBlock(data.standings, data.meta.conferences, abbrev) : undefined;
  const own = data?.standings.find((b) => b.rows.some((r) => r.program_id === programId))?.abbrev;
  const tab = CONFERENCE_TABS.some((t) => t.value === conferenceTab) ? conferenceTab : "overview";

  const head = (
    <>
      <PageHeader eyebrow={`${year} · Conference`} title={block?.name ?? abbrev}>
        {data && (
          <Select
            label="Conference"
            width={250}
            value={block?.abbrev ?? null}
            options={data.meta.conferences.map((c) => ({ value: c.abbrev, label: c.name, sub: c.abbrev === own ? "Yours" : undefined }))}
            onChange={(next) => openConference(next)}
          />
        )}
        <Button onClick={onBack}>Back</Button>
        {actions}
      </PageHeader>
      <div className="conf-tabs">
        <Segmented label="Conference view" value={tab} options={CONFERENCE_TABS} onChange={setConferenceTab} />
      </div>
    </>
  );

  if (data && block && tab === "scoreboard") {
    return <ConferenceScoreboard key={block.abbrev} block={block} programId={programId} week={displayWeek} version={version} head={head} />;
  }

  let body: ReactNode;
  if (loaded.error) {
    body = <RetryLine error={loaded.error} retry={loaded.retry} label="Retry conference" />;
  } else if (!data) {
    body = <Skeleton />;
  } else if (!block) {
    body = <Empty title="Conference unavailable" />;
  } else {
    const members = conferenceMembers(data.programs, block);
    if (members.length === 0 && MEMBER_TABS.has(tab)) body = <Empty title="No member programs this season" />;
    else if (tab === "overview")
      body = <ConferenceOverview block={block} standings={data.standings} members={members} programId={programId} onTab={setConferenceTab} />;
    else if (tab === "standings") body = <ConferenceTable block={block} programId={programId} />;
    else if (tab === "programs") body = <ConferencePrograms members={members} programId={programId} />;
    else if (tab === "leaders")
      body = (
        <>
          <div className="toolbar">
            <Segmented<PanelMode>
              label="Conference leaders"
              value={leaderMode}
              options={[
                { value: "leaderboards", label: "Season leaders" },
                { value: "records", label: "Record book" },
              ]}
              onChange={setLeaderMode}
            />
          </div>
          <RecordsPanel
            key={`${block.conference_id}:${leaderMode}`}
            meta={data.meta}
            programId={programId}
            conferenceId={block.conference_id}
            version={version}
            mode={leaderMode}
            fixedScope={{ kind: "conference", id: block.conference_id }}
          />
        </>
      );
    else if (tab === "history") body = <ConferenceHistoryTable conferenceId={block.conference_id} programId={programId} version={version} summary />;
    else
      body = (
        <AwardsPanel
          key={`${block.conference_id}:${data.meta.award_years[0] ?? "none"}`}
          awardYears={data.meta.award_years}
          conferences={data.meta.conferences}
          userProgramId={programId}
          conferenceId={block.conference_id}
          fixed
          version={version}
        />
      );
  }

  return (
    <FrameBody>
      <Page className="conference-page">
        {head}
        {body}
      </Page>
    </FrameBody>
  );
}
