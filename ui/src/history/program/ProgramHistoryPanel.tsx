// One program's story: its Mount Rushmore, its totals, every closed season,
// a trend chart and its honours.
import { useState } from "react";
import { api, type Id } from "../../frame/api";
import { TrendChart } from "../../charts";
import { CoachLink } from "../../career/CoachProfile";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty, LoadState } from "../../frame/feedback";
import { EM_DASH } from "../../format/format";
import { Section } from "../../frame/layout";
import { renameTerms } from "../../format/naming";
import { Segmented } from "../../controls/Segmented";
import { StatTile, Tiles } from "../../controls/Tiles";
import { useLoad } from "../../frame/useLoad";
import { ProgramMountain } from "../rushmore/ProgramMountain";
import { finishRank, type SeasonRow } from "../seasonRow";
import { ProgramHonors } from "./ProgramHonors";
import { programTrend, type TrendMetric } from "./programTrend";
import { SeasonColumns } from "./SeasonColumns";
import "./programHistory.css";

export interface ProgramHistoryPanelProps {
  programId: Id;
  school: string;
  version: number;
}

const NO_RANK = -Number.MAX_VALUE;

/** The season's coach is the table's name: the spare width goes there, beside the year. */
const tableColumns: Column<SeasonRow>[] = [
  { key: "year", label: "Year", sort: (r) => r.year, render: (r) => <b>{r.year}</b> },
  {
    key: "coach",
    label: "Coach",
    main: true,
    sort: (r) => r.coach ?? "",
    render: (r) =>
      r.coach_id === null ? <span className="faint">{EM_DASH}</span> : <CoachLink id={r.coach_id}>{r.coach}</CoachLink>,
  },
  ...SeasonColumns.filter((c) => c.key !== "school" && c.key !== "conf"),
  {
    key: "class",
    label: "Class Rank",
    title: "National recruiting class rank for signees in this year",
    align: "right",
    sort: (r) => (r.class_rank === null ? NO_RANK : -r.class_rank),
    render: (r) => r.class_rank ?? EM_DASH,
  },
];

export interface ProgramTotals {
  w: number;
  l: number;
  tournaments: number;
  omaha: number;
  confTitles: number;
  titles: number;
}

export function programTotals(rows: readonly SeasonRow[]): ProgramTotals {
  const deep = (r: SeasonRow, from: SeasonRow["finish"]) => finishRank(r.finish) >= finishRank(from);
  return {
    w: rows.reduce((n, r) => n + r.w, 0),
    l: rows.reduce((n, r) => n + r.l, 0),
    tournaments: rows.filter((r) => deep(r, "regional")).length,
    omaha: rows.filter((r) => deep(r, "cws")).length,
    confTitles: rows.filter((r) => r.conf_rank === 1).length,
    titles: rows.filter((r) => r.finish === "champion").length,
  };
}

function Trend({ rows }: { rows: readonly SeasonRow[] }) {
  const [metric, setMetric] = useState<TrendMetric>("w");
  const spec = programTrend(rows, metric);
  return (
    <Section
      label="Trend"
      actions={
        <Segmented<TrendMetric>
          label="Trend metric"
          size="sm"
          value={metric}
          onChange={setMetric}
          options={[
            { value: "w", label: "W" },
            { value: "rpi", label: "RPI" },
            { value: "prestige", label: "Prestige" },
          ]}
        />
      }
    >
      <TrendChart name={spec.name} points={spec.points} domain={spec.domain} invert={spec.invert} ticks={spec.ticks} />
    </Section>
  );
}

function Seasons({ programId, version }: { programId: Id; version: number }) {
  const { data, error, retry } = useLoad(() => api.programHistory<SeasonRow[]>(programId), [programId, version]);
  if (!data) return <LoadState error={error} retry={retry} />;
  if (data.length === 0) return <Empty title="No completed seasons" />;
  const t = programTotals(data);
  return (
    <>
      <Tiles columns={5}>
        <StatTile label="Record" value={`${t.w}-${t.l}`} numeric />
        <StatTile label="Tournaments" value={t.tournaments} numeric />
        <StatTile label={renameTerms("CWS trips")} value={t.omaha} numeric />
        <StatTile label="Conf titles" value={t.confTitles} numeric />
        <StatTile label="Titles" value={t.titles} tone="team" numeric />
      </Tiles>
      <DataTable columns={tableColumns} rows={data} rowKey={(r) => r.year} className="program-seasons" />
      <Trend rows={data} />
      <ProgramHonors programId={programId} version={version} />
    </>
  );
}

export function ProgramHistoryPanel({ programId, school, version }: ProgramHistoryPanelProps) {
  return (
    <div className="program-history">
      <ProgramMountain programId={programId} school={school} version={version} />
      <Seasons programId={programId} version={version} />
    </div>
  );
}
