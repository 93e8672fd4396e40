// The views of the Program page other than the rivalries: overview, roster, stats and
// schedule, each from the same replies and lists as the program's own screens.
import { useMemo, useState } from "react";
import { api, type Id } from "../frame/api";
import { ConferenceLink } from "../frame/ConferenceLink";
import { DataTable } from "../frame/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { EM_DASH } from "../frame/format";
import { DetailPanel, Section } from "../frame/layout";
import type { RosterPlayer, RosterReply, ScheduleRow } from "../frame/shell/types";
import { StatTile, Tiles } from "../frame/Tiles";
import { useKeptLoad } from "../frame/useKeptLoad";
import { GroupControl } from "../offseason/GroupControl";
import { splitGroups, type Group } from "../offseason/players";
import { nameColumn, ovrColumn, posColumn, rosterColumns, yearColumn } from "../offseason/rosterColumns";
import { BoxScorePanel } from "../season/box/BoxScorePanel";
import { useGamePreview } from "../season/preview/GamePreview";
import { isPlayed, scheduleColumns, withScheduleRecord, type ScheduleEntry } from "../season/schedule/scheduleRows";
import { StatSelectors, StatTable } from "../stats/StatTables";
import type { StatDetail, StatGroup, TeamStatsReply } from "../stats/teamStats";

export function useProgramSchedule(programId: Id, version: number) {
  return useKeptLoad(() => api.schedule<ScheduleRow[]>(programId), `${programId}:${version}`);
}

const topColumns = [posColumn<RosterPlayer>(), nameColumn<RosterPlayer>(false), yearColumn<RosterPlayer>(), ovrColumn<RosterPlayer>()];
const RECENT = 5;

export function OverviewView({ roster, schedule }: { roster: RosterReply; schedule: readonly ScheduleRow[] | undefined }) {
  const program = roster.program;
  const entries = useMemo(() => (schedule ? withScheduleRecord(schedule).filter(isPlayed) : []), [schedule]);
  const left = schedule ? schedule.length - entries.length : 0;
  const recent = entries.slice(-RECENT).reverse();
  const top = [...roster.players].sort((a, b) => b.ovr - a.ovr).slice(0, RECENT);
  return (
    <>
      <Tiles columns={4}>
        <StatTile
          label="Record"
          value={entries.length > 0 ? entries[entries.length - 1]!.record : "0-0"}
          sub={left > 0 ? `${left} to play` : undefined}
        />
        <StatTile
          label="Conference"
          value={program.conference ? <ConferenceLink conference={program.conference} /> : EM_DASH}
          sub={program.city ? `${program.city}, ${program.state}` : undefined}
        />
        <StatTile label="Prestige" value={program.prestige} />
        <StatTile label="Team OVR" value={program.team_ovr ?? EM_DASH} sub={`${roster.players.length} players`} />
      </Tiles>
      <Section label="Recent games" count={entries.length > 0 ? entries.length : undefined}>
        {recent.length === 0 ? (
          <Empty title="No games played" />
        ) : (
          <DataTable compact columns={scheduleColumns} rows={recent} rowKey={(r) => r.id} />
        )}
      </Section>
      <Section label="Top players">
        {top.length === 0 ? (
          <Empty title="No players" />
        ) : (
          <DataTable compact columns={topColumns} rows={top} rowKey={(r) => r.id} />
        )}
      </Section>
    </>
  );
}

export function RosterView({ roster }: { roster: RosterReply }) {
  const [group, setGroup] = useState<Group>("hitters");
  const groups = useMemo(() => splitGroups(roster.players), [roster.players]);
  return (
    <>
      <div className="toolbar">
        <GroupControl value={group} onChange={setGroup} counts={{ hitters: groups.hitters.length, pitchers: groups.pitchers.length }} />
      </div>
      {groups[group].length === 0 ? (
        <Empty title="No players" />
      ) : (
        <DataTable
          key={group}
          compact
          columns={rosterColumns(group)}
          rows={groups[group]}
          rowKey={(r) => r.id}
          defaultSort={{ key: "pos", desc: false }}
        />
      )}
    </>
  );
}

export function StatsView({ programId, version }: { programId: Id; version: number }) {
  const [group, setGroup] = useState<StatGroup>("batting");
  const [detail, setDetail] = useState<StatDetail>("standard");
  const { data, error } = useKeptLoad(() => api.teamStats<TeamStatsReply>(programId), `${programId}:${version}`);
  return (
    <>
      <div className="toolbar">
        <StatSelectors group={group} detail={detail} onGroup={setGroup} onDetail={setDetail} />
      </div>
      <ErrorText error={error} />
      {!data ? (
        !error && <Skeleton />
      ) : data.batting.length === 0 ? (
        <Empty title="No games played" />
      ) : (
        <StatTable reply={data} group={group} detail={detail} />
      )}
    </>
  );
}

/** The schedule table and, for the detail column, the selected game's box score. */
export function useScheduleView(programId: Id, rows: readonly ScheduleRow[] | undefined) {
  const [selected, setSelected] = useState<Id | null>(null);
  const openPreview = useGamePreview();
  const entries = useMemo(() => (rows ? withScheduleRecord(rows) : null), [rows]);
  const played = entries?.filter(isPlayed) ?? [];
  const shown = played.find((r) => r.id === selected) ?? played[played.length - 1];

  const table =
    entries === null ? (
      <Skeleton />
    ) : entries.length === 0 ? (
      <Empty title="No games scheduled" />
    ) : (
      <DataTable<ScheduleEntry>
        columns={scheduleColumns}
        rows={entries}
        rowKey={(r) => r.id}
        compact
        selectedKey={shown?.id ?? null}
        arrowSkip={(r) => !isPlayed(r)}
        onSelect={(r) => (isPlayed(r) ? setSelected(r.id) : openPreview(r.id))}
      />
    );
  const detail = shown ? (
    <BoxScorePanel gameId={shown.id} programId={programId} />
  ) : (
    <DetailPanel>
      <Empty title="No games played" />
    </DetailPanel>
  );
  return { table, detail };
}
