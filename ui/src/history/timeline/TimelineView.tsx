// National champions year by year, or one conference's honour roll.
import { useState } from "react";
import { api, type Id } from "../../frame/api";
import { ConferenceLink } from "../../frame/ConferenceLink";
import { DataTable, type Column } from "../../frame/DataTable";
import { Empty } from "../../frame/feedback";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { Segmented } from "../../frame/Segmented";
import { Select } from "../../frame/Select";
import { StatTile, Tiles } from "../../frame/Tiles";
import { useKeptLoad } from "../../frame/useKeptLoad";
import { LoadBlock } from "../LoadBlock";
import { awardNames } from "../../awards/awardLabels";
import { ConferenceHistoryTable } from "../conference/ConferenceHistoryTable";
import type { HistoryViewProps } from "../historyTypes";
import type { SeasonStanding, TimelineYear } from "../historyReplies";
import { repeatLine, timelineTiles } from "./timelineRules";

type Scope = "national" | "conference";

const DASH = "—";

function Mine({ standing, programId, bold }: { standing: SeasonStanding; programId: Id; bold?: boolean }) {
  const name = <ProgramLink id={standing.program_id}>{standing.school}</ProgramLink>;
  const shown = bold ? <b>{name}</b> : name;
  return standing.program_id === programId ? <span className="history-mine">{shown}</span> : shown;
}

function AwardCell({ year, kind }: { year: TimelineYear; kind: string }) {
  const entry = year.awards.find((a) => a.kind === kind && a.conference_id === null);
  if (!entry) return <span className="faint">{DASH}</span>;
  return (
    <span>
      <PlayerLink id={entry.player_id}>{entry.name}</PlayerLink> <span className="faint">{entry.school}</span>
    </span>
  );
}

function timelineColumns(programId: Id): Column<TimelineYear>[] {
  return [
    { key: "year", label: "Year", sort: (y) => y.year, render: (y) => <b className="num">{y.year}</b> },
    {
      key: "champion",
      label: "Champion",
      render: (y) =>
        y.champion ? (
          <span>
            <Mine standing={y.champion} programId={programId} bold />{" "}
            <span className="faint num">
              {y.champion.w}-{y.champion.l}
            </span>
          </span>
        ) : (
          <span className="faint">{DASH}</span>
        ),
    },
    {
      key: "runner_up",
      label: "Runner-up",
      render: (y) => (y.runner_up ? <Mine standing={y.runner_up} programId={programId} /> : <span className="faint">{DASH}</span>),
    },
    {
      key: "final",
      label: "Final",
      align: "right",
      render: (y) => <span className="num">{y.final_series ?? DASH}</span>,
    },
    {
      key: "rpi",
      label: "RPI No. 1",
      hide: 2,
      render: (y) => (y.rpi_top ? <Mine standing={y.rpi_top} programId={programId} /> : <span className="faint">{DASH}</span>),
    },
    { key: "poy", label: awardNames.player_of_year, hide: 1, render: (y) => <AwardCell year={y} kind="player_of_year" /> },
    { key: "pitcher", label: awardNames.pitcher_of_year, hide: 1, render: (y) => <AwardCell year={y} kind="pitcher_of_year" /> },
  ];
}

function NationalTimeline({ years, programId }: { years: readonly TimelineYear[]; programId: Id }) {
  const tiles = timelineTiles(years, programId);
  return (
    <>
      <Tiles columns={4}>
        <StatTile label="Seasons" value={tiles.seasons} numeric />
        <StatTile label="Different champions" value={tiles.differentChampions} numeric />
        <StatTile label="Most titles" value={tiles.mostTitles} sub={tiles.mostTitlesSchool ?? undefined} numeric />
        <StatTile label="Your titles" value={tiles.yourTitles} sub={repeatLine(tiles.repeats)} numeric />
      </Tiles>
      <DataTable
        columns={timelineColumns(programId)}
        rows={years}
        rowKey={(y) => y.year}
        rowClass={(y) => (y.champion?.program_id === programId ? "title-year" : undefined)}
      />
    </>
  );
}

export function TimelineView(props: HistoryViewProps) {
  const load = useKeptLoad(() => api.historyTimeline<TimelineYear[]>(), String(props.version));
  return <LoadBlock load={load}>{(years) => <Timeline years={years} {...props} />}</LoadBlock>;
}

function Timeline({ years, meta, programId, conferenceId, version }: HistoryViewProps & { years: TimelineYear[] }) {
  const [scope, setScope] = useState<Scope>("national");
  const [conference, setConference] = useState<Id | null>(conferenceId ?? meta.conferences[0]?.id ?? null);
  if (years.length === 0) return <Empty title="No completed seasons" />;
  const chosen = meta.conferences.find((c) => c.id === conference);
  return (
    <>
      <div className="toolbar">
        <Segmented<Scope>
          label="Champions scope"
          value={scope}
          onChange={setScope}
          options={[
            { value: "national", label: "National" },
            { value: "conference", label: "Conference" },
          ]}
        />
        {scope === "conference" && (
          <>
            <Select<Id>
              label="Conference"
              width={240}
              value={conference}
              options={meta.conferences.map((c) => ({ value: c.id, label: c.name, sub: c.id === conferenceId ? "Yours" : undefined }))}
              onChange={setConference}
            />
            {chosen && (
              <ConferenceLink conference={chosen.abbrev} conferenceId={chosen.id}>
                Conference page
              </ConferenceLink>
            )}
          </>
        )}
      </div>
      {scope === "national" ? (
        <NationalTimeline years={years} programId={programId} />
      ) : conference !== null ? (
        <ConferenceHistoryTable conferenceId={conference} programId={programId} version={version} />
      ) : (
        <Empty title="No conferences" />
      )}
    </>
  );
}
