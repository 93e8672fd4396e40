// The selection of a list screen: the first row under the table's current sort
// until the user picks another, and the table props that keep both in step.
import { useState, type Key } from "react";
import { sortRows, type Column, type SortState } from "../controls/DataTable";

export interface ListSelection<R> {
  selected: R | null;
  /** The table's current order, for a table that is drawn again. */
  sort: SortState | null;
  /** Back to the first row. */
  clear: () => void;
  table: {
    rowKey: (row: R) => Key;
    selectedKey: Key | null;
    onSelect: (row: R) => void;
    defaultSort: SortState | null;
    onSortChange: (sort: SortState) => void;
  };
}

export function useListSelection<R>(
  rows: readonly R[],
  columns: ReadonlyArray<Column<R>>,
  initial: SortState | null,
  keyOf: (row: R) => Key,
): ListSelection<R> {
  const [sort, setSort] = useState<SortState | null>(initial);
  const [chosen, setChosen] = useState<Key | null>(null);
  const column = sort ? columns.find((c) => c.key === sort.key) : undefined;
  const selected = rows.find((r) => keyOf(r) === chosen) ?? sortRows(rows, column, sort?.desc ?? false)[0] ?? null;
  return {
    selected,
    sort,
    clear: () => setChosen(null),
    table: {
      rowKey: keyOf,
      selectedKey: selected ? keyOf(selected) : null,
      onSelect: (row) => setChosen(keyOf(row)),
      defaultSort: initial,
      onSortChange: setSort,
    },
  };
}
