// The overview, roster and stats views of the Program page, each from the same replies
// and lists as the program's own screens.
import { useMemo, useState, type Key } from "react";
import { api, type Id } from "../frame/api";
import { ConferenceLink } from "../frame/ConferenceLink";
import { DataTable, type SortState } from "../controls/DataTable";
import { Empty } from "../frame/feedback";
import { EM_DASH } from "../format/format";
import { Section } from "../frame/layout";
import type { RosterPlayer, RosterReply, ScheduleRow } from "../frame/shell/types";
import { StatTile, Tiles } from "../controls/Tiles";
import { useKeptLoad } from "../frame/useKeptLoad";
import { GroupControl } from "../offseason/GroupControl";
import { splitGroups, type Group } from "../offseason/players";
import { nameColumn, ovrColumn, posColumn, rosterColumns, yearColumn } from "../offseason/rosterColumns";
import { isPlayed, scheduleColumns, withScheduleRecord } from "../season/schedule/scheduleRows";
import { StatSelectors } from "../stats/StatTables";
import { TeamStatsBody } from "../stats/TeamStatsBody";
import type { StatDetail, StatGroup } from "../stats/teamStats";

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

/** A screen that shows the roster beside its player detail keeps the group and the selection. */
export interface RosterViewControl {
  group: Group;
  onGroup: (group: Group) => void;
  selectedKey: Key | null;
  onSelect: (player: RosterPlayer) => void;
  sort: SortState | null;
  onSortChange: (sort: SortState) => void;
}

export const ROSTER_SORT: SortState = { key: "pos", desc: false };

export function RosterView({ roster, control }: { roster: RosterReply; control?: RosterViewControl }) {
  const [own, setOwn] = useState<Group>("hitters");
  const group = control?.group ?? own;
  const groups = useMemo(() => splitGroups(roster.players), [roster.players]);
  return (
    <>
      <div className="toolbar">
        <GroupControl
          value={group}
          onChange={control?.onGroup ?? setOwn}
          counts={{ hitters: groups.hitters.length, pitchers: groups.pitchers.length }}
        />
      </div>
      {groups[group].length === 0 ? (
        <Empty title="No players" />
      ) : (
        <DataTable
          key={group}
          compact
          columns={rosterColumns(group, control !== undefined)}
          rows={groups[group]}
          rowKey={(r) => r.id}
          defaultSort={control ? control.sort : ROSTER_SORT}
          onSortChange={control?.onSortChange}
          selectedKey={control?.selectedKey}
          onSelect={control?.onSelect}
          revealSelected={control !== undefined}
        />
      )}
    </>
  );
}

export function StatsView({ programId, version }: { programId: Id; version: number }) {
  const [group, setGroup] = useState<StatGroup>("batting");
  const [detail, setDetail] = useState<StatDetail>("standard");
  return (
    <>
      <div className="toolbar">
        <StatSelectors group={group} detail={detail} onGroup={setGroup} onDetail={setDetail} />
      </div>
      <TeamStatsBody programId={programId} version={version} group={group} detail={detail} />
    </>
  );
}
