// A program's schedule table with the selected played game's box score for the detail
// column; a coming game opens its preview. The Schedule screen and the Program page show it.
import { useMemo, useState, type ReactNode } from "react";
import type { Id } from "../../frame/api";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty } from "../../frame/feedback";
import { DetailPanel } from "../../frame/layout";
import type { ScheduleRow } from "../../frame/shell/types";
import { BoxScorePanel } from "../box/BoxScorePanel";
import { useGamePreview } from "../preview/GamePreview";
import { isPlayed, scheduleColumns, withScheduleRecord, type ScheduleEntry } from "./scheduleRows";

/** `table` is null until the rows arrive. */
export function useScheduleTable(
  programId: Id,
  rows: readonly ScheduleRow[] | null | undefined,
  columns: ReadonlyArray<Column<ScheduleEntry>> = scheduleColumns,
): { table: ReactNode; detail: ReactNode } {
  const [selected, setSelected] = useState<Id | null>(null);
  const openPreview = useGamePreview();
  const entries = useMemo(() => (rows ? withScheduleRecord(rows) : null), [rows]);
  const played = entries?.filter(isPlayed) ?? [];
  const shown = played.find((r) => r.id === selected) ?? played[played.length - 1];

  const table = entries && (
    <DataTable
      columns={columns}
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
