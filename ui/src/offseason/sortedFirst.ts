// The first row a table shows under its current sort, which the list screens
// select until the user picks another.
import { useState } from "react";
import { sortRows, type Column, type SortState } from "../frame/DataTable";

export function useSortedFirst<R>(
  rows: readonly R[],
  columns: ReadonlyArray<Column<R>>,
  initial: SortState | null,
): { first: R | null; sort: SortState | null; onSortChange: (sort: SortState) => void } {
  const [sort, setSort] = useState<SortState | null>(initial);
  const column = sort ? columns.find((c) => c.key === sort.key) : undefined;
  const first = sortRows(rows, column, sort?.desc ?? false)[0] ?? null;
  return { first, sort: initial, onSortChange: setSort };
}
