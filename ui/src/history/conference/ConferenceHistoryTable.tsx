// A conference's honour roll year by year: regular-season and tournament champions,
// national bids and the deepest run. The conference page shows it with its summary.
import { api, type Id } from "../../frame/api";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty } from "../../frame/feedback";
import { finishLabels, renameTerms } from "../../format/naming";
import { StatTile, Tiles } from "../../controls/Tiles";
import { useKeptLoad } from "../../frame/useKeptLoad";
import { LoadBlock } from "../LoadBlock";
import type { ConferenceYear } from "../historyReplies";
import { HistorySchool, TwoLines } from "../HistorySchool";
import "../history.css";
import { conferenceSummary } from "./conferenceRules";

export interface ConferenceHistoryTableProps {
  conferenceId: Id;
  programId: Id;
  version: number;
  /** Summary tiles above the table (the conference page). */
  summary?: boolean;
}

const DASH = "—";

function columns(programId: Id): Column<ConferenceYear>[] {
  return [
    { key: "year", label: "Year", sort: (y) => y.year, render: (y) => <b className="num">{y.year}</b> },
    {
      key: "regular",
      main: true,
      label: "Regular season",
      render: (y) =>
        y.regular ? (
          <TwoLines detail={<span className="num">{y.regular.conf_w}-{y.regular.conf_l} in conference</span>}>
            <HistorySchool standing={y.regular} programId={programId} bold />
          </TwoLines>
        ) : (
          <span className="faint">{DASH}</span>
        ),
    },
    {
      key: "tournament",
      shrink: true,
      label: "Tournament",
      render: (y) => <HistorySchool standing={y.tournament} programId={programId} />,
    },
    {
      key: "bids",
      label: "Bids",
      title: "Teams in the national tournament",
      align: "right",
      sort: (y) => y.bids,
      render: (y) => <span className="num">{y.bids}</span>,
    },
    {
      key: "deepest",
      shrink: true,
      label: "Deepest run",
      render: (y) =>
        y.deepest ? (
          <TwoLines detail={finishLabels[y.deepest.finish]}>
            <HistorySchool standing={y.deepest} programId={programId} />
          </TwoLines>
        ) : (
          <span className="faint">No bids</span>
        ),
    },
  ];
}

/** Another conference starts afresh; a reload replaces the table in place. */
export function ConferenceHistoryTable(props: ConferenceHistoryTableProps) {
  return <ConferenceHistoryBody key={props.conferenceId} {...props} />;
}

function ConferenceHistoryBody({ conferenceId, programId, version, summary = false }: ConferenceHistoryTableProps) {
  const load = useKeptLoad(() => api.conferenceHistory<ConferenceYear[]>(conferenceId), `${conferenceId}:${version}`);
  return <LoadBlock load={load}>{(years) => <HonourRoll years={years} programId={programId} summary={summary} />}</LoadBlock>;
}

function HonourRoll({ years, programId, summary }: { years: ConferenceYear[]; programId: Id; summary: boolean }) {
  if (years.length === 0) return <Empty title="No completed seasons" />;
  const tiles = summary ? conferenceSummary(years) : null;
  return (
    <>
      {tiles && (
        <Tiles columns={4}>
          <StatTile label="Seasons" value={tiles.seasons} numeric />
          <StatTile label="National bids" value={tiles.bids} numeric />
          <StatTile label="National titles" value={tiles.titles} numeric />
          <StatTile label={renameTerms("CWS seasons")} value={tiles.cwsSeasons} numeric />
        </Tiles>
      )}
      <DataTable columns={columns(programId)} rows={years} rowKey={(y) => y.year} />
    </>
  );
}
