// Preseason positions: every returning player's overall at each spot of his
// group, and moving him to another until he has been trained.
import { useState } from "react";
import { api, type Position } from "../frame/api";
import { Button } from "../controls/Button";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { formatSigned } from "../format/format";
import { DetailPanel, FrameBody, Page, PageHeader, Section } from "../frame/layout";
import { PlayerLink } from "../frame/ProfileProvider";
import { Rating } from "../controls/Rating";
import type { RosterPlayer, ShellScreenProps } from "../frame/shell/types";
import { useToast } from "../dialogs/toasts";
import { useKeptLoad } from "../frame/useKeptLoad";
import { GroupControl } from "./GroupControl";
import { PlayerDetail } from "./PlayerDetail";
import { groupOf, splitGroups, type Group } from "./players";
import { groupPositions, isThin, movedCount, ovrAt, suggestion, type PositionBoardRow } from "./positionBoard";
import { posColumn, potColumn, yearColumn } from "./rosterColumns";
import { useListSelection } from "./listSelection";

type Row = PositionBoardRow & { position: string };

const DEFAULT_SORT = { key: "pos", desc: false };
/** A spot more than this far below his current overall is dimmed. */
const FAR_BELOW = 8;

function ChangeCell({ row }: { row: PositionBoardRow }) {
  if (row.listed !== row.original) {
    return (
      <span>
        <span className="muted">{row.original} →</span> <b>{row.listed}</b>
      </span>
    );
  }
  const best = suggestion(row);
  if (!best) return null;
  return (
    <span
      className="pos-suggest"
      title={`${ovrAt(row, best)} at ${best}, ${ovrAt(row, row.listed)} at ${row.listed}`}
    >
      Best at {best}
    </span>
  );
}

function columns(group: Group): Array<Column<Row>> {
  return [
    posColumn<Row>((r) => r.listed),
    {
      key: "name",
      label: "Name",
      main: true,
      sort: (r) => r.name,
      render: (r) => (
        <span className="cell-name" title={r.name}>
          <PlayerLink id={r.id}>{r.name}</PlayerLink>
        </span>
      ),
    },
    // A narrow table keeps the overalls; the panel beside tells where a player came from.
    yearColumn(2),
    potColumn(1),
    { key: "change", label: "Change", hide: 2, render: (r) => <ChangeCell row={r} /> },
    ...groupPositions(group).map<Column<Row>>((position) => ({
      key: `at-${position}`,
      label: position,
      title: `OVR at ${position}`,
      width: 32,
      align: "center",
      sort: (r) => ovrAt(r, position),
      render: (r) =>
        r.listed === position ? <Rating value={ovrAt(r, position)} /> : <span className="num faint">{ovrAt(r, position)}</span>,
    })),
  ];
}

function Toolbar({ rows, group }: { rows: readonly PositionBoardRow[]; group: Group }) {
  const moved = movedCount(rows);
  const mine = rows.filter((r) => groupOf(r.listed) === group);
  return (
    <div className="toolbar">
      <div className="pos-counts" role="group" aria-label="Players listed at each position">
        {groupPositions(group).map((position) => {
          const listed = mine.filter((r) => r.listed === position).length;
          const thin = isThin(position, listed);
          return (
            <span key={position} className={thin ? "pos-count thin" : "pos-count"} title={thin ? `Thin at ${position}` : undefined}>
              <span className="eyebrow">{position}</span>
              <b className="num">{listed}</b>
            </span>
          );
        })}
      </div>
      <span className="toolbar-end muted">{moved === 0 ? "No changes" : `${moved} moved`}</span>
    </div>
  );
}

interface MovePanelProps {
  row: PositionBoardRow;
  player: RosterPlayer;
  props: ShellScreenProps;
  onBoard: (rows: PositionBoardRow[]) => void;
}

function MovePanel({ row, player, props, onBoard }: MovePanelProps) {
  const toast = useToast();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const current = ovrAt(row, row.listed);
  const moved = row.listed !== row.original;

  const move = async (position: string) => {
    setBusy(true);
    setError(null);
    try {
      const board = await api.relistPlayer<PositionBoardRow[]>(row.id, position as Position);
      onBoard(board);
      toast({
        title: `${position === row.original ? "Back to" : "Moved to"} ${position}`,
        body: `${row.name} · ${ovrAt(row, position)} OVR there`,
        tone: "good",
      });
      props.onChange();
    } catch (failure) {
      setError(failure ?? "failed");
    } finally {
      setBusy(false);
    }
  };

  const note = (position: string) => {
    if (position === row.listed) return "Listed";
    if (position === row.original) return "Original";
    const diff = ovrAt(row, position) - current;
    return diff === 0 ? "" : formatSigned(diff);
  };

  return (
    <PlayerDetail
      player={player}
      roster={props.roster}
      foot={
        moved && !row.trained ? (
          <Button busy={busy} onClick={() => void move(row.original)}>
            Back to {row.original}
          </Button>
        ) : undefined
      }
    >
      <Section label={row.trained ? `Trained at ${row.listed}` : "Move to"}>
        <div className="pos-moves" role="group" aria-label="Position">
          {groupPositions(groupOf(row.listed)).map((position) => {
            const ovr = ovrAt(row, position);
            const dim = position !== row.listed && ovr < current - FAR_BELOW;
            return (
              <button
                key={position}
                type="button"
                className={["pos-move", dim && "dim", position === row.listed && "listed"].filter(Boolean).join(" ")}
                disabled={position === row.listed || row.trained || busy}
                onClick={() => void move(position)}
              >
                <b>{position}</b>
                <span className="num">{ovr}</span>
                <span className="pos-note">{note(position)}</span>
              </button>
            );
          })}
        </div>
        <ErrorText error={error} />
      </Section>
    </PlayerDetail>
  );
}

export function PositionsScreen(props: ShellScreenProps) {
  const { eyebrow, actions, version, roster } = props;
  const board = useKeptLoad(() => api.positionBoard<PositionBoardRow[]>(), String(version));
  const [group, setGroup] = useState<Group>("hitters");

  const rows: Row[] = (board.data ?? []).map((r) => ({ ...r, position: r.listed }));
  const groups = splitGroups(rows);
  const shown = groups[group];
  const cols = columns(group);
  const list = useListSelection(shown, cols, DEFAULT_SORT, (r) => r.id);
  const selected = list.selected;
  const player = selected ? roster?.players.find((p) => p.id === selected.id) : undefined;

  const detail =
    !board.data || !roster ? (
      <DetailPanel>
        <Skeleton rows={6} />
      </DetailPanel>
    ) : selected && player ? (
      <MovePanel key={selected.id} row={selected} player={player} props={props} onBoard={board.set} />
    ) : (
      <DetailPanel>
        <Empty title="No players" />
      </DetailPanel>
    );

  return (
    <FrameBody detail={detail}>
      <Page className="pos">
        <PageHeader eyebrow={eyebrow} title="Positions">
          <GroupControl value={group} onChange={setGroup} counts={{ hitters: groups.hitters.length, pitchers: groups.pitchers.length }} />
          {actions}
        </PageHeader>
        {board.data && <Toolbar rows={board.data} group={group} />}
        <ErrorText error={board.error} />
        {!board.data ? (
          board.error === null && <Skeleton />
        ) : shown.length === 0 ? (
          <Empty title="No players" />
        ) : (
          <DataTable
            compact
            className="pos-board"
            columns={cols}
            rows={shown}
            {...list.table}
          />
        )}
      </Page>
    </FrameBody>
  );
}
