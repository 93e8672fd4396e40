// Roster turnover: the seniors who graduate, and the returning players the user
// may cut to open roster slots for recruiting.
import { useMemo, useState } from "react";
import { api } from "../frame/api";
import { ConfirmButton } from "../controls/ConfirmButton";
import { DataTable } from "../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { DetailPanel, FrameBody, Page, PageHeader } from "../frame/layout";
import type { RosterPlayer, ShellScreenProps } from "../frame/shell/types";
import { StatTile, Tiles } from "../controls/Tiles";
import { useToast } from "../dialogs/toasts";
import { useKeptLoad } from "../frame/useKeptLoad";
import { CareerSummary } from "./CareerSummary";
import { GroupControl } from "./GroupControl";
import { legacyByPlayer, legacyColumn, type RushmoreCandidate } from "./legacy";
import { PlayerDetail } from "./PlayerDetail";
import { fullName, splitGroups, type Group } from "./players";
import { nameColumn, ovrColumn, posColumn, potColumn, yearColumn } from "./rosterColumns";
import { useListSelection } from "./listSelection";

export type TurnoverGroup = "departing" | "returning";

/** The roster limit that open slots are counted against. */
export const ROSTER_LIMIT = 34;

export function openSlots(returning: number): number {
  return Math.max(0, ROSTER_LIMIT - returning);
}

const DEFAULT_SORT = { key: "pos", desc: false };
const COLUMNS = [posColumn<RosterPlayer>(), nameColumn<RosterPlayer>(), yearColumn<RosterPlayer>(), ovrColumn<RosterPlayer>(), potColumn<RosterPlayer>()];

const TEXT: Record<TurnoverGroup, { title: string; line: string; empty: string }> = {
  departing: {
    title: "Departing Players",
    line: "These seniors are graduating. Next, review your returning players before recruiting.",
    empty: "No departing players",
  },
  returning: {
    title: "Cut Players",
    line: "Cuts are optional and permanent. Each cut opens another roster slot for recruiting.",
    empty: "No returning players",
  },
};

function CutButton({ player, props, onCut }: { player: RosterPlayer; props: ShellScreenProps; onCut: () => void }) {
  const toast = useToast();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const cut = async () => {
    setBusy(true);
    setError(null);
    props.onBusyChange(true);
    try {
      await api.releasePlayer<null>(player.id);
      toast({ title: `Released ${fullName(player)}`, body: `${player.position} · ${player.class} · ${player.ovr} OVR` });
      onCut();
      props.onChange();
    } catch (failure) {
      setError(failure ?? "failed");
    } finally {
      setBusy(false);
      props.onBusyChange(false);
    }
  };
  return (
    <div className="legacy-foot">
      <ErrorText error={error} />
      <ConfirmButton variant="danger" confirmVariant="danger" confirm={`Cut ${fullName(player)}`} busy={busy} onConfirm={() => void cut()}>
        Cut Player
      </ConfirmButton>
    </div>
  );
}

function TurnoverScreen({ props, which }: { props: ShellScreenProps; which: TurnoverGroup }) {
  const { eyebrow, actions, version, roster } = props;
  const [group, setGroup] = useState<Group>("hitters");
  const text = TEXT[which];
  const candidates = useKeptLoad(
    () => api.rushmoreCandidates<RushmoreCandidate[]>(),
    String(version),
    which === "departing",
  );
  // A failed list keeps no legacy at all: the column shows only with a current answer.
  const legacy = which === "departing" && candidates.error === null ? candidates.data : undefined;
  const columns = useMemo(
    () => (legacy ? [...COLUMNS, legacyColumn<RosterPlayer>(legacyByPlayer(legacy))] : COLUMNS),
    [legacy],
  );

  const all = roster?.players ?? [];
  const departing = all.filter((p) => p.class === "SR");
  const returning = all.filter((p) => p.class !== "SR");
  const list = which === "departing" ? departing : returning;
  const groups = splitGroups(list);
  const shown = groups[group];
  const choice = useListSelection(shown, columns, DEFAULT_SORT, (p) => p.id);
  const selected = choice.selected;

  const detail = !roster ? (
    <DetailPanel>
      <Skeleton rows={6} />
    </DetailPanel>
  ) : !selected ? (
    <DetailPanel>
      <Empty title={list.length === 0 ? text.empty : "No players"} />
    </DetailPanel>
  ) : which === "departing" ? (
    <PlayerDetail key={selected.id} player={selected} roster={roster} status="Graduating">
      <CareerSummary playerId={selected.id} version={version} />
    </PlayerDetail>
  ) : (
    <PlayerDetail
      key={selected.id}
      player={selected}
      roster={roster}
      foot={<CutButton player={selected} props={props} onCut={choice.clear} />}
    />
  );

  return (
    <FrameBody detail={detail}>
      <Page className="legacy">
        <PageHeader eyebrow={eyebrow} title={text.title}>
          <GroupControl value={group} onChange={setGroup} counts={{ hitters: groups.hitters.length, pitchers: groups.pitchers.length }} />
          {actions}
        </PageHeader>
        <div className="legacy-head">
          <Tiles columns={3} dense>
            <StatTile label="Departing" value={departing.length} numeric />
            <StatTile label="Returning" value={returning.length} numeric />
            <StatTile label="Open Slots" value={openSlots(returning.length)} numeric />
          </Tiles>
          <p className="muted">{text.line}</p>
        </div>
        {!roster ? (
          <Skeleton />
        ) : list.length === 0 ? (
          <Empty title={text.empty} />
        ) : shown.length === 0 ? (
          <Empty title="No players" />
        ) : (
          <DataTable
            compact
            columns={columns}
            rows={shown}
            {...choice.table}
          />
        )}
      </Page>
    </FrameBody>
  );
}

/** The roster-turnover phase screen: the graduating seniors. */
export function DepartingPlayersScreen(props: ShellScreenProps) {
  return <TurnoverScreen props={props} which="departing" />;
}

/** The "Cut Players" task: the returning players, each of whom may be cut. */
export function CutPlayersScreen(props: ShellScreenProps) {
  return <TurnoverScreen props={props} which="returning" />;
}
