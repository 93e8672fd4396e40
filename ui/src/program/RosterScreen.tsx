// The user's roster: the roster table or the hometown map, and beside either the
// selected player's detail with his overall season by season.
import { useMemo, useState } from "react";
import { api, type Id } from "../frame/api";
import { Empty, Skeleton } from "../frame/feedback";
import { DetailPanel, FrameBody, Page, PageHeader } from "../frame/layout";
import { Segmented } from "../controls/Segmented";
import type { RosterPlayer, RosterReply, ShellScreenProps } from "../frame/shell/types";
import { StatTile } from "../controls/Tiles";
import { useKeptLoad } from "../frame/useKeptLoad";
import { LoadBlock } from "../history/LoadBlock";
import { HometownLayout, HometownSummary } from "../hometown/HometownLayout";
import type { HometownReply } from "../hometown/hometownTypes";
import { useListSelection } from "../offseason/listSelection";
import { PlayerDetail } from "../offseason/PlayerDetail";
import { groupOf, splitGroups, type Group } from "../offseason/players";
import { rosterColumns } from "../offseason/rosterColumns";
import { OvrHistoryChart } from "../stats/OvrHistoryChart";
import { ROSTER_SORT, RosterView } from "./programViews";
import "./program.css";

export type RosterMode = "list" | "map";

const MODES: ReadonlyArray<{ value: RosterMode; label: string }> = [
  { value: "list", label: "List" },
  { value: "map", label: "Map" },
];

const NO_PLAYERS: readonly RosterPlayer[] = [];

/**
 * The group and the selected player, kept across both views: the first row of the
 * group's table until the user picks one; a player picked on the map brings his group.
 */
function useRosterSelection(players: readonly RosterPlayer[]) {
  const [group, setGroup] = useState<Group>("hitters");
  const groups = useMemo(() => splitGroups(players), [players]);
  const list = useListSelection(groups[group], rosterColumns(group), ROSTER_SORT, (p) => p.id);
  const choose = (id: Id) => {
    const player = players.find((p) => p.id === id);
    if (!player) return;
    setGroup(groupOf(player.position));
    list.table.onSelect(player);
  };
  const control = {
    group,
    onGroup: setGroup,
    selectedKey: list.table.selectedKey,
    onSelect: list.table.onSelect,
    sort: list.sort,
    onSortChange: list.table.onSortChange,
  };
  return { selected: list.selected, choose, control };
}

interface MapProps {
  roster: RosterReply;
  rank: ShellScreenProps["prestigeRank"];
  version: number;
  selectedId: Id | null;
  onSelect: (id: Id) => void;
}

/** Where the players on the roster now come from; loaded each time the view opens. */
function RosterMap({ roster, rank, version, selectedId, onSelect }: MapProps) {
  const program = roster.program;
  const load = useKeptLoad(() => api.hometownMap<HometownReply>(program.id), `${program.id}:${version}`);
  const players = useMemo(() => load.data?.players.filter((p) => p.current) ?? [], [load.data]);
  const prestige = (
    <StatTile label="Prestige" value={program.prestige} sub={rank ? `#${rank.rank} of ${rank.of}` : undefined} numeric />
  );
  return (
    <LoadBlock load={load}>
      {(data) => (
        <>
          <HometownSummary data={data} players={players} lead={prestige} />
          <HometownLayout
            data={data}
            players={players}
            school={program.school}
            selectedId={selectedId}
            onSelect={onSelect}
            showYears={false}
            stateLimit={12}
          />
        </>
      )}
    </LoadBlock>
  );
}

export function RosterScreen({ roster, eyebrow, actions, version, prestigeRank }: ShellScreenProps) {
  const [mode, setMode] = useState<RosterMode>("list");
  const { selected, choose, control } = useRosterSelection(roster?.players ?? NO_PLAYERS);

  const detail = !roster ? (
    <DetailPanel>
      <Skeleton rows={6} />
    </DetailPanel>
  ) : selected ? (
    <PlayerDetail key={selected.id} player={selected} roster={roster}>
      <OvrHistoryChart playerId={selected.id} version={version} />
    </PlayerDetail>
  ) : (
    <DetailPanel>
      <Empty title="No players" />
    </DetailPanel>
  );

  return (
    <FrameBody detail={detail}>
      <Page className="roster-page">
        <PageHeader eyebrow={eyebrow} title="Roster">
          <Segmented<RosterMode> label="Roster view" value={mode} onChange={setMode} options={MODES} />
          {actions}
        </PageHeader>
        {!roster ? (
          <Skeleton />
        ) : mode === "list" ? (
          <RosterView roster={roster} control={control} />
        ) : (
          <RosterMap roster={roster} rank={prestigeRank} version={version} selectedId={selected?.id ?? null} onSelect={choose} />
        )}
      </Page>
    </FrameBody>
  );
}
