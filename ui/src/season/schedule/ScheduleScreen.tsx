// The user's program's season: every game with its result and running record,
// the Play toggle for coming games and the selected game's box score.
import { useEffect, useRef, useState } from "react";
import { api, type GameState, type Id } from "../../frame/api";
import type { Column } from "../../controls/DataTable";
import { ErrorText, Skeleton } from "../../frame/feedback";
import { FrameBody, Page, PageHeader } from "../../frame/layout";
import type { ScheduleRow, ShellScreenProps } from "../../frame/shell/types";
import { isPlayed, scheduleColumns, type ScheduleEntry } from "./scheduleRows";
import { useScheduleTable } from "./scheduleTable";

type Props = Pick<ShellScreenProps, "programId" | "eyebrow" | "actions" | "version" | "onGame" | "currentSchedule">;

export function ScheduleScreen({ programId, eyebrow, actions, version, onGame, currentSchedule }: Props) {
  // The shell's schedule of this state is drawn at once instead of being asked for again.
  const [rows, setRows] = useState<ScheduleRow[] | null>(() => (currentSchedule as ScheduleRow[] | null) ?? null);
  const [error, setError] = useState<unknown>(null);
  const [saving, setSaving] = useState<Id | null>(null);
  const held = useRef(currentSchedule);
  held.current = currentSchedule;

  useEffect(() => {
    let live = true;
    const shell = held.current as ScheduleRow[] | null;
    (shell ? Promise.resolve(shell) : api.schedule<ScheduleRow[]>(programId)).then(
      (reply) => live && setRows(reply),
      (failure: unknown) => live && setError(failure ?? "failed"),
    );
    return () => {
      live = false;
    };
  }, [programId, version]);

  const toggle = (row: ScheduleEntry, on: boolean) => {
    setSaving(row.id);
    setError(null);
    api.setManaged<GameState>(row.id, on).then(
      (state) => {
        setSaving(null);
        setRows((list) => list?.map((r) => (r.id === row.id ? { ...r, managed: on } : r)) ?? list);
        onGame(state);
      },
      (failure: unknown) => {
        setSaving(null);
        setError(failure ?? "failed");
      },
    );
  };

  const playCheck: Column<ScheduleEntry> = {
    key: "play",
    label: "Play",
    title: "Manage it yourself on Game Day. Sims stop at its day.",
    align: "center",
    render: (r) =>
      isPlayed(r) ? (
        r.managed ? <span className="faint">Played</span> : null
      ) : (
        <input
          type="checkbox"
          checked={r.managed === true}
          disabled={saving === r.id}
          aria-label={`Play ${r.home ? "vs" : "at"} ${r.opponent}`}
          onClick={(event) => event.stopPropagation()}
          onChange={(event) => toggle(r, event.target.checked)}
        />
      ),
  };
  // Once every game is played the column stays only for the games the coach managed.
  const playColumn = rows === null || rows.some((r) => !isPlayed(r) || r.managed);
  const columns: ReadonlyArray<Column<ScheduleEntry>> = [
    ...scheduleColumns,
    ...(playColumn ? [playCheck] : []),
  ];

  const { table, detail } = useScheduleTable(programId, rows, columns);

  return (
    <FrameBody detail={detail}>
      <Page>
        <PageHeader eyebrow={eyebrow} title="Schedule">
          {actions}
        </PageHeader>
        <ErrorText error={error} />
        {table ?? (!error && <Skeleton />)}
      </Page>
    </FrameBody>
  );
}
