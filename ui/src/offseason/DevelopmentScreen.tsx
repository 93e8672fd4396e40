// The development phase's screen: how every player of the program grew this
// offseason, and what drove it.
import { useState } from "react";
import { api } from "../frame/api";
import { DataTable } from "../controls/DataTable";
import { Empty, LoadState } from "../frame/feedback";
import { formatMoney, formatSigned } from "../format/format";
import { FrameBody, Page, PageHeader } from "../frame/layout";
import { Segmented } from "../controls/Segmented";
import type { ShellScreenProps } from "../frame/shell/types";
import { StatTile, Tiles } from "../controls/Tiles";
import { useLoad } from "../frame/useLoad";
import { developmentColumns, type Units } from "./developmentColumns";
import {
  formatMultiplier,
  gainOf,
  multiplierTone,
  summarize,
  tenth,
  type DevelopmentReport,
  type ProgramGrowth,
} from "./developmentReport";
import { GrowthDetail } from "./GrowthDetail";
import { splitGroups } from "./players";
import { useListSelection } from "./listSelection";

type Filter = "all" | "hitters" | "pitchers";

const DEFAULT_SORT = { key: "gain", desc: true };

function Summary({ report }: { report: DevelopmentReport }) {
  const s = summarize(report.players);
  return (
    <Tiles columns={4}>
      <StatTile
        label="Average gain"
        value={formatSigned(tenth(s.averageGain), 1)}
        numeric
        sub={`Grades average +${s.averageExpected.toFixed(1)}`}
      />
      <StatTile
        label="Biggest gain"
        value={s.biggest ? formatSigned(tenth(gainOf(s.biggest)), s.hasFactors ? 1 : 0) : "--"}
        numeric
        sub={s.biggest?.name}
      />
      {s.hasFactors ? (
        <>
          <StatTile label="Program added" value={formatSigned(tenth(s.programAdded), 1)} numeric sub="OVR, whole roster" />
          <StatTile label="Lost to bench time" value={formatSigned(tenth(s.lostToBench), 1)} numeric sub="OVR, whole roster" />
        </>
      ) : (
        <>
          <StatTile label="Improved" value={`${s.improved} of ${report.players.length}`} numeric />
          <StatTile label="Players" value={report.players.length} numeric />
        </>
      )}
    </Tiles>
  );
}

function ProgramTiles({ program }: { program: ProgramGrowth }) {
  const tile = (label: string, m: number) => (
    <StatTile key={label} label={label} value={<span className={multiplierTone(m)}>{formatMultiplier(m)}</span>} numeric />
  );
  return (
    <Tiles columns={4} dense>
      {tile(`Staff · ${program.staff_rating}`, program.staff)}
      {tile(`Budget · ${formatMoney(program.budget)}`, program.money)}
      {program.indoor && tile(`Indoor · L${program.indoor.level}`, program.indoor.multiplier)}
      {program.dev_center && tile(`Dev Center · L${program.dev_center.level}`, program.dev_center.multiplier)}
    </Tiles>
  );
}

export function DevelopmentScreen({ programId, eyebrow, actions, version, roster }: ShellScreenProps) {
  const report = useLoad(() => api.developmentReport<DevelopmentReport>(programId), [programId, version]);
  const [filter, setFilter] = useState<Filter>("all");
  const [units, setUnits] = useState<Units>("points");

  const data = report.data;
  const groups = splitGroups(data?.players ?? []);
  const shown = filter === "all" ? (data?.players ?? []) : groups[filter];
  const hasFactors = data?.players.some((p) => p.factors !== null) ?? false;
  const columns = developmentColumns(hasFactors, units, data?.program ?? null);
  const list = useListSelection(shown, columns, DEFAULT_SORT, (p) => p.player_id);
  const selected = list.selected;

  const header = (
    <PageHeader eyebrow={eyebrow} title="Development">
      <Segmented<Filter>
        label="Players"
        value={filter}
        onChange={setFilter}
        options={[
          { value: "all", label: "All", count: data?.players.length ?? 0 },
          { value: "hitters", label: "Hitters", count: groups.hitters.length },
          { value: "pitchers", label: "Pitchers", count: groups.pitchers.length },
        ]}
      />
      {hasFactors && (
        <Segmented<Units>
          label="Units"
          value={units}
          onChange={setUnits}
          options={[
            { value: "points", label: "Points" },
            { value: "multipliers", label: "Multipliers" },
          ]}
        />
      )}
      {actions}
    </PageHeader>
  );

  if (!data) {
    return (
      <FrameBody>
        <Page>
          {header}
          <LoadState error={report.error} retry={report.retry} />
        </Page>
      </FrameBody>
    );
  }

  return (
    <FrameBody detail={<GrowthDetail player={selected} roster={roster} version={version} />}>
      <Page className="dev">
        {header}
        <Summary report={data} />
        {data.program && <ProgramTiles program={data.program} />}
        {data.players.length === 0 ? (
          <Empty title="No growth recorded" />
        ) : (
          <DataTable
            compact
            className="dev-table"
            columns={columns}
            rows={shown}
            {...list.table}
          />
        )}
      </Page>
    </FrameBody>
  );
}
