// National champions year by year, or one conference's honour roll.
import { useState } from "react";
import { api, type Id } from "../../frame/api";
import { ConferencePicker } from "../../controls/ConferencePicker";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty } from "../../frame/feedback";
import { PlayerLink } from "../../frame/ProfileProvider";
import { Segmented } from "../../controls/Segmented";
import { StatTile, Tiles } from "../../controls/Tiles";
import { takeEarly } from "../../frame/earlyReads";
import { useKeptLoad } from "../../frame/useKeptLoad";
import { LoadBlock } from "../LoadBlock";
import { awardNames } from "../../awards/awardLabels";
import { ConferenceHistoryTable } from "../conference/ConferenceHistoryTable";
import type { HistoryViewProps } from "../historyTypes";
import { HistorySchool, TwoLines } from "../HistorySchool";
import type { TimelineYear } from "../historyReplies";
import { repeatLine, timelineTiles } from "./timelineRules";

type Scope = "national" | "conference";

const DASH = "—";

function AwardCell({ year, kind }: { year: TimelineYear; kind: string }) {
  const entry = year.awards.find((a) => a.kind === kind && a.conference_id === null);
  if (!entry) return <span className="faint">{DASH}</span>;
  return (
    <TwoLines detail={entry.school}>
      <PlayerLink id={entry.player_id}>{entry.name}</PlayerLink>
    </TwoLines>
  );
}

function timelineColumns(programId: Id): Column<TimelineYear>[] {
  return [
    { key: "year", label: "Year", sort: (y) => y.year, render: (y) => <b className="num">{y.year}</b> },
    {
      key: "champion",
      main: true,
      label: "Champion",
      render: (y) =>
        y.champion ? (
          <span>
            <HistorySchool standing={y.champion} programId={programId} bold />{" "}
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
      shrink: true,
      label: "Runner-up",
      render: (y) => <HistorySchool standing={y.runner_up} programId={programId} />,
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
      render: (y) => <HistorySchool standing={y.rpi_top} programId={programId} />,
    },
    // When the table is too wide the RPI leader goes first, then the pitcher's award; the player's stays.
    { key: "poy", label: awardNames.player_of_year, shrink: true, render: (y) => <AwardCell year={y} kind="player_of_year" /> },
    {
      key: "pitcher",
      label: awardNames.pitcher_of_year,
      hide: 1,
      shrink: true,
      render: (y) => <AwardCell year={y} kind="pitcher_of_year" />,
    },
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
        className="history-timeline"
        columns={timelineColumns(programId)}
        rows={years}
        rowKey={(y) => y.year}
        rowClass={(y) => (y.champion?.program_id === programId ? "title-year" : undefined)}
      />
    </>
  );
}

export const timelineKey = (version: number) => `history-timeline:${version}`;

export function TimelineView(props: HistoryViewProps) {
  const load = useKeptLoad(
    () => takeEarly(timelineKey(props.version), () => api.historyTimeline<TimelineYear[]>()),
    String(props.version),
  );
  return <LoadBlock load={load}>{(years) => <Timeline years={years} {...props} />}</LoadBlock>;
}

function Timeline({ years, meta, programId, conferenceId, version }: HistoryViewProps & { years: TimelineYear[] }) {
  const [scope, setScope] = useState<Scope>("national");
  const [conference, setConference] = useState<Id | null>(conferenceId ?? meta.conferences[0]?.id ?? null);
  if (years.length === 0) return <Empty title="No completed seasons" />;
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
          <ConferencePicker conferences={meta.conferences} value={conference} onChange={setConference} own={conferenceId} />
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
