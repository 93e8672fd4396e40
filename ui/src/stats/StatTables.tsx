// A program's player statistics in three sortable tables, and the two selectors that
// choose among them. The Stats screen, the program page and the Team Review show them.
import { DataTable, type Column, type SortState } from "../controls/DataTable";
import { Segmented } from "../controls/Segmented";
import {
  battingColumn,
  fieldingColumns,
  nameColumn,
  pitchingColumn,
  positionColumn,
  warColumn,
} from "./statColumns";
import type {
  HitterSeasonLine,
  PitcherSeasonLine,
  StatDetail,
  StatGroup,
  TeamFieldingRow,
  TeamStatsReply,
} from "./teamStats";

const self = <T,>(row: T) => row;

function hitterColumns(detail: StatDetail): Column<HitterSeasonLine>[] {
  const keys =
    detail === "standard"
      ? ["G", "PA", "AB", "R", "H", "2B", "3B", "HR", "RBI", "BB", "SO", "SB", "AVG", "OBP", "SLG", "OPS"]
      : ["G", "PA", "AVG", "OBP", "SLG", "OPS"];
  const columns = [
    positionColumn<HitterSeasonLine>((r) => r.position),
    nameColumn<HitterSeasonLine>(),
    ...keys.map((key) => battingColumn<HitterSeasonLine>(key, self)),
    warColumn<HitterSeasonLine>((r) => r.war),
  ];
  if (detail === "advanced") columns.push(...["ISO", "BABIP", "BB%", "K%"].map((k) => battingColumn<HitterSeasonLine>(k, self)));
  return columns;
}

function pitcherColumns(detail: StatDetail): Column<PitcherSeasonLine>[] {
  const head = [positionColumn<PitcherSeasonLine>((r) => r.position), nameColumn<PitcherSeasonLine>()];
  const war = warColumn<PitcherSeasonLine>((r) => r.war);
  if (detail === "standard") {
    const keys = ["G", "GS", "W", "L", "SV", "IP", "H", "ER", "BB", "SO", "HR", "ERA", "WHIP", "K/9 std"];
    return [...head, ...keys.map((key) => pitchingColumn<PitcherSeasonLine>(key, self)), war];
  }
  return [
    ...head,
    ...["G", "IP", "ERA", "WHIP"].map((key) => pitchingColumn<PitcherSeasonLine>(key, self)),
    war,
    ...["FIP", "K/9", "BB/9", "HR/9", "K/BB"].map((key) => pitchingColumn<PitcherSeasonLine>(key, self)),
  ];
}

const fieldingTable: Column<TeamFieldingRow>[] = [
  positionColumn<TeamFieldingRow>((r) => r.position),
  nameColumn<TeamFieldingRow>(),
  ...fieldingColumns<TeamFieldingRow>(self),
];

const FIRST_SORT: Record<StatGroup, SortState> = {
  batting: { key: "PA", desc: true },
  pitching: { key: "IP", desc: true },
  fielding: { key: "Inn", desc: true },
};

export interface StatTableProps {
  reply: TeamStatsReply;
  group: StatGroup;
  detail: StatDetail;
}

/** One compact table; each group and detail starts again from its own first sort. */
export function StatTable({ reply, group, detail }: StatTableProps) {
  const tableKey = group === "fielding" ? group : `${group}-${detail}`;
  if (group === "batting") {
    return (
      <DataTable
        key={tableKey}
        compact
        columns={hitterColumns(detail)}
        rows={reply.batting}
        rowKey={(r) => r.player_id}
        defaultSort={FIRST_SORT.batting}
      />
    );
  }
  if (group === "pitching") {
    return (
      <DataTable
        key={tableKey}
        compact
        columns={pitcherColumns(detail)}
        rows={reply.pitching}
        rowKey={(r) => r.player_id}
        defaultSort={FIRST_SORT.pitching}
      />
    );
  }
  return (
    <DataTable
      key={tableKey}
      compact
      columns={fieldingTable}
      rows={reply.fielding}
      rowKey={(r) => `${r.player_id}-${r.position}`}
      defaultSort={FIRST_SORT.fielding}
    />
  );
}

export interface StatSelectorsProps {
  group: StatGroup;
  detail: StatDetail;
  onGroup: (group: StatGroup) => void;
  onDetail: (detail: StatDetail) => void;
  size?: "sm";
}

const GROUPS = [
  { value: "batting", label: "Batting" },
  { value: "pitching", label: "Pitching" },
  { value: "fielding", label: "Fielding" },
] as const;

const DETAILS = [
  { value: "standard", label: "Standard" },
  { value: "advanced", label: "Advanced" },
] as const;

/** "Stat group", and "Stat detail" unless the group is fielding. */
export function StatSelectors({ group, detail, onGroup, onDetail, size }: StatSelectorsProps) {
  return (
    <>
      <Segmented<StatGroup> label="Stat group" size={size} options={GROUPS} value={group} onChange={onGroup} />
      {group !== "fielding" && (
        <Segmented<StatDetail> label="Stat detail" size={size} options={DETAILS} value={detail} onChange={onDetail} />
      )}
    </>
  );
}
