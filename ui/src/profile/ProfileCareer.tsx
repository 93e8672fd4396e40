// The profile's career section: season tables (standard, advanced), the fielding table
// and the rating history, with the chosen view kept across players.
import { useState } from "react";
import { hittingLabels, isPitcher, pitchingLabels } from "../frame/api";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty } from "../frame/feedback";
import { Section } from "../frame/layout";
import { ProgramLink } from "../frame/ProgramLink";
import { Delta, PositionTag, Rating } from "../controls/Rating";
import { Segmented } from "../controls/Segmented";
import { readStored, writeStored } from "../frame/storage";
import { battingColumn, fieldingColumns, pitchingColumn, unsorted, warColumn } from "../stats/statColumns";
import type { BattingCounts, FieldingCounts, PitchingCounts } from "../stats/teamStats";
import { ratingMatters, type CareerSeason, type PlayerProfile, type RatingPoint } from "./profileTypes";

export type CareerView = "standard" | "advanced" | "fielding" | "ratings";

export const CAREER_TAB_KEY = "profile.careerTab";
const VIEWS: readonly CareerView[] = ["standard", "advanced", "fielding", "ratings"];

function storedView(): CareerView {
  const stored = readStored(CAREER_TAB_KEY);
  return VIEWS.find((v) => v === stored) ?? "standard";
}

interface SeasonRow {
  key: string;
  year: number | null;
  program_id: number | null;
  school: string;
  class: string;
  batting: BattingCounts;
  pitching: PitchingCounts;
  war: number | null;
}

function sumCounts<T extends object>(lines: readonly T[]): T {
  const total: Record<string, number> = {};
  for (const line of lines) {
    for (const [k, v] of Object.entries(line)) total[k] = (total[k] ?? 0) + (typeof v === "number" ? v : 0);
  }
  return total as T;
}

/** One row per season, and a "Career" row of the summed counts from two seasons on. */
export function seasonRows(seasons: readonly CareerSeason[]): SeasonRow[] {
  const rows: SeasonRow[] = seasons.map((s) => ({
    key: `${s.year}-${s.program_id}`,
    year: s.year,
    program_id: s.program_id,
    school: s.school,
    class: s.class,
    batting: s.batting,
    pitching: s.pitching,
    war: s.war,
  }));
  if (seasons.length >= 2) {
    rows.push({
      key: "career",
      year: null,
      program_id: null,
      school: "",
      class: "--",
      batting: sumCounts(seasons.map((s) => s.batting)),
      pitching: sumCounts(seasons.map((s) => s.pitching)),
      war: seasons.reduce((sum, s) => sum + (s.war ?? 0), 0),
    });
  }
  return rows;
}

const yearColumn: Column<SeasonRow> = {
  key: "year",
  label: "Year",
  render: (r) => (r.year === null ? <b>Career</b> : <span className="num">{r.year}</span>),
};
const schoolColumn: Column<SeasonRow> = {
  key: "school",
  label: "School",
  main: true,
  floor: 14,
  render: (r) => (r.program_id === null ? "" : <ProgramLink id={r.program_id}>{r.school}</ProgramLink>),
};
const classColumn: Column<SeasonRow> = { key: "yr", label: "Yr", render: (r) => (r.class === "--" ? "" : r.class) };

const bat = (r: SeasonRow) => r.batting;
const pitch = (r: SeasonRow) => r.pitching;
const war = warColumn<SeasonRow>((r) => r.war);

function careerColumns(pitcher: boolean, view: "standard" | "advanced"): Column<SeasonRow>[] {
  const head = [yearColumn, schoolColumn, classColumn];
  if (pitcher) {
    if (view === "standard") {
      const keys = ["G", "GS", "W", "L", "SV", "IP", "ERA", "H", "ER", "BB", "SO", "HR"];
      return [...head, ...unsorted(keys.map((k) => pitchingColumn(k, pitch)))];
    }
    const keys = ["WHIP", "FIP", "K/9", "BB/9", "HR/9", "K/BB"];
    return [...head, ...unsorted([...keys.map((k) => pitchingColumn(k, pitch)), war])];
  }
  if (view === "standard") {
    const keys = ["G", "PA", "AVG", "OBP", "SLG", "2B", "3B", "HR", "R", "RBI", "BB", "SO", "SB"];
    return [...head, ...unsorted(keys.map((k) => battingColumn(k, bat)))];
  }
  const keys = ["OPS", "ISO", "BABIP", "BB%", "K%"];
  return [...head, ...unsorted([...keys.map((k) => battingColumn(k, bat)), war])];
}

interface FieldingRow extends FieldingCounts {
  school: string;
}

const fieldingHead: Column<FieldingRow>[] = [
  { key: "year", label: "Year", render: (r) => <span className="num">{r.year}</span> },
  {
    key: "school",
    label: "School",
    main: true,
    floor: 14,
    render: (r) => (r.school ? <ProgramLink id={r.program_id}>{r.school}</ProgramLink> : ""),
  },
  { key: "pos", label: "Pos", render: (r) => <PositionTag position={r.position} quiet /> },
];
const fieldingTable = [...fieldingHead, ...unsorted(fieldingColumns<FieldingRow>((r) => r))];

interface HistoryRow {
  key: string;
  year: number | null;
  class: string;
  ovr: number | null;
  ratings: Array<number | null>;
  ovrChange?: number;
  changes?: Array<number | null>;
}

/** The points, and a "Change" row of last minus first from two points on. */
export function ratingHistoryRows(points: readonly RatingPoint[]): HistoryRow[] {
  const rows: HistoryRow[] = points.map((p, i) => ({ key: `${p.year}-${i}`, ...p }));
  if (points.length >= 2) {
    const first = points[0];
    const last = points[points.length - 1];
    rows.push({
      key: "change",
      year: null,
      class: "--",
      ovr: null,
      ratings: [],
      ovrChange: last.ovr - first.ovr,
      changes: last.ratings.map((v, i) => (v !== null && first.ratings[i] != null ? v - (first.ratings[i] as number) : null)),
    });
  }
  return rows;
}

function historyColumns(position: string, pitcher: boolean): Column<HistoryRow>[] {
  const labels = pitcher ? pitchingLabels : hittingLabels;
  return [
    { key: "year", label: "Year", render: (r) => (r.year === null ? <b>Change</b> : <span className="num">{r.year}</span>) },
    { key: "yr", label: "Yr", render: (r) => (r.class === "--" ? "" : r.class) },
    {
      key: "ovr",
      label: "OVR",
      align: "right",
      render: (r) => (r.ovrChange !== undefined ? <Delta value={r.ovrChange} /> : <Rating value={r.ovr} />),
    },
    ...labels.map(
      (label, i): Column<HistoryRow> => ({
        key: label,
        label,
        align: "right",
        render: (r) => {
          if (r.changes) {
            const change = r.changes[i];
            return change === null || change === undefined ? "" : <Delta value={change} />;
          }
          const v = r.ratings[i];
          const off = !pitcher && !ratingMatters(position, i);
          return <Rating value={v ?? null} off={off && v !== null && v !== undefined} />;
        },
      }),
    ),
  ];
}

export function ProfileCareer({ profile }: { profile: PlayerProfile }) {
  const [chosen, setChosen] = useState<CareerView>(storedView);
  const pitcher = isPitcher(profile.position);
  const shown = profile.playing ?? profile.position;
  const offered: CareerView[] = ["standard", "advanced"];
  if (!pitcher && profile.fielding.length > 0) offered.push("fielding");
  if (profile.rating_history.length > 0) offered.push("ratings");
  // A stored view this player is not offered shows as standard; the stored value stays.
  const view = offered.includes(chosen) ? chosen : "standard";
  const choose = (next: CareerView) => {
    setChosen(next);
    writeStored(CAREER_TAB_KEY, next);
  };
  const labels: Record<CareerView, string> = {
    standard: "Standard",
    advanced: "Advanced",
    fielding: "Fielding",
    ratings: "Ratings",
  };
  const control = (profile.seasons.length > 0 || profile.rating_history.length > 0) && (
    <Segmented<CareerView>
      label="Career stats"
      size="sm"
      options={offered.map((v) => ({ value: v, label: labels[v] }))}
      value={view}
      onChange={choose}
    />
  );

  let body;
  if (view === "ratings") {
    body = (
      <DataTable
        compact
        columns={historyColumns(shown, pitcher)}
        rows={ratingHistoryRows(profile.rating_history)}
        rowKey={(r) => r.key}
        rowClass={(r) => (r.year === null ? "total" : undefined)}
      />
    );
  } else if (profile.seasons.length === 0) {
    body = <Empty title="No college games yet" />;
  } else if (view === "fielding") {
    const school = (f: FieldingCounts) =>
      profile.seasons.find((s) => s.year === f.year && s.program_id === f.program_id)?.school ?? "";
    body = (
      <DataTable
        compact
        columns={fieldingTable}
        rows={profile.fielding.map((f) => ({ ...f, school: school(f) }))}
        rowKey={(r) => `${r.year}-${r.program_id}-${r.position}`}
      />
    );
  } else {
    body = (
      <DataTable
        compact
        columns={careerColumns(pitcher, view)}
        rows={seasonRows(profile.seasons)}
        rowKey={(r) => r.key}
        rowClass={(r) => (r.year === null ? "total" : undefined)}
      />
    );
  }
  return (
    <Section label="Career" actions={control || undefined}>
      {body}
    </Section>
  );
}
