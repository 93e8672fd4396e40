import { useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type Key, type ReactNode, type RefObject } from "react";

export type SortValue = number | string;

export interface Column<R> {
  key: string;
  label: ReactNode;
  title?: string;
  width?: number | string;
  sort?: (row: R) => SortValue;
  render?: (row: R) => ReactNode;
  align?: "left" | "right" | "center";
  hide?: 1 | 2;
  group?: string;
  sub?: ReactNode;
  /** When the table is still too wide without its optional columns, this column gives up width, its text ending in an ellipsis. */
  shrink?: boolean;
}

export interface SortState {
  key: string;
  desc: boolean;
}

export interface DataTableProps<R> {
  columns: ReadonlyArray<Column<R>>;
  rows: readonly R[];
  rowKey: (row: R) => Key;
  selectedKey?: Key | null;
  onSelect?: (row: R) => void;
  defaultSort?: SortState | null;
  compact?: boolean;
  className?: string;
  limit?: number;
  offset?: number;
  onSortChange?: (sort: SortState) => void;
  rowClass?: (row: R) => string | undefined;
  onActivate?: (row: R) => void;
  focusOnSelect?: boolean;
  arrowSkip?: (row: R) => boolean;
  /** Scroll the selected row into view when the table is first drawn. */
  revealSelected?: boolean;
}

const collator = new Intl.Collator(undefined, { numeric: true });

export function compareSortValues(a: SortValue, b: SortValue): number {
  if (typeof a === "number" && typeof b === "number") return a - b;
  return collator.compare(String(a), String(b));
}

export function sortRows<R>(rows: readonly R[], column: Column<R> | undefined, desc: boolean): readonly R[] {
  const sort = column?.sort;
  if (!sort) return rows;
  const sign = desc ? -1 : 1;
  // Array.prototype.sort is stable, so equal values keep the given order.
  return [...rows].sort((a, b) => sign * compareSortValues(sort(a), sort(b)));
}

function classes(...names: Array<string | false | undefined | null>): string | undefined {
  const joined = names.filter(Boolean).join(" ");
  return joined === "" ? undefined : joined;
}

const TYPING_ROLES = new Set(["combobox", "textbox", "searchbox", "listbox"]);

/** Whether a key pressed here is typing (a field, a select, an editable element), not a shortcut. */
export function isTypingTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable) return true;
  if (["INPUT", "TEXTAREA", "SELECT"].includes(target.tagName)) return true;
  return target.closest("[role]") !== null && TYPING_ROLES.has(target.closest("[role]")!.getAttribute("role") ?? "");
}

/**
 * Fits the table to its wrapper: while it is wider, the optional columns go, level 2 first
 * and then level 1, and last the shrinking columns give up width and end in an ellipsis.
 * The wrapper's `data-narrow` lists the steps taken ("opt2", "opt2 opt1", "opt2 opt1 shrink");
 * it is set on the element itself, so a render never waits on a second pass.
 */
function useFitColumns(wrap: RefObject<HTMLDivElement | null>, steps: string[]) {
  const key = steps.join(",");
  const fit = useRef(() => {});
  fit.current = () => {
    const box = wrap.current;
    if (!box) return;
    box.removeAttribute("data-narrow");
    const taken: string[] = [];
    for (const step of steps) {
      if (box.scrollWidth <= box.clientWidth) break;
      taken.push(step);
      box.setAttribute("data-narrow", taken.join(" "));
    }
  };
  // Every drawing may change the cells' widths.
  useLayoutEffect(() => {
    if (steps.length > 0) fit.current();
  });
  useEffect(() => {
    const box = wrap.current;
    if (!box || steps.length === 0) return;
    let width = -1;
    const observer = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(() => {
      // The wrapper's own width is what counts; hiding columns never changes it.
      if (box.clientWidth === width) return;
      width = box.clientWidth;
      fit.current();
    });
    observer?.observe(box);
    let gone = false;
    void document.fonts?.ready.then(() => gone || fit.current());
    return () => {
      gone = true;
      observer?.disconnect();
    };
  }, [key]);
}

export function DataTable<R>({
  columns,
  rows,
  rowKey,
  selectedKey,
  onSelect,
  defaultSort = null,
  compact = false,
  className,
  limit,
  offset = 0,
  onSortChange,
  rowClass,
  onActivate,
  focusOnSelect = false,
  arrowSkip,
  revealSelected = false,
}: DataTableProps<R>) {
  const [sort, setSort] = useState<SortState | null>(defaultSort);
  const wrap = useRef<HTMLDivElement>(null);

  const sorted = useMemo(() => {
    const column = sort ? columns.find((c) => c.key === sort.key) : undefined;
    return sortRows(rows, column, sort?.desc ?? false);
  }, [rows, columns, sort]);

  const shown = offset !== 0 || limit !== undefined ? sorted.slice(offset, limit === undefined ? undefined : offset + limit) : sorted;

  const grouped = columns.some((c) => c.group !== undefined);
  const fitSteps = [
    ...[2, 1].filter((level) => columns.some((c) => c.hide === level)).map((level) => `opt${level}`),
    ...(columns.some((c) => c.shrink) ? ["shrink"] : []),
  ];
  useFitColumns(wrap, fitSteps);
  const groupStart = (index: number): boolean => {
    if (index === 0) return false;
    const prev = columns[index - 1]!.group;
    const here = columns[index]!.group;
    return prev !== here && (prev !== undefined || here !== undefined);
  };

  const pressHeader = (column: Column<R>) => {
    if (!column.sort) return;
    let next: SortState;
    if (sort?.key === column.key) next = { key: column.key, desc: !sort.desc };
    else next = { key: column.key, desc: rows.length > 0 && typeof column.sort(rows[0]!) === "number" };
    setSort(next);
    onSortChange?.(next);
  };

  useEffect(() => {
    if (revealSelected) wrap.current?.querySelector<HTMLElement>("tr.selected")?.scrollIntoView?.({ block: "nearest" });
    // Only the first drawing: later selections were clicked or scroll by the arrow keys.
  }, []);

  const select = (row: R) => {
    if (focusOnSelect) wrap.current?.focus({ preventScroll: true });
    onSelect?.(row);
  };

  const onWrapKey = (event: KeyboardEvent<HTMLDivElement>) => {
    if (!onSelect || (event.key !== "ArrowDown" && event.key !== "ArrowUp")) return;
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    if (isTypingTarget(event.target)) return;
    event.preventDefault();
    const at = shown.findIndex((row) => rowKey(row) === selectedKey);
    const direction = event.key === "ArrowDown" ? 1 : -1;
    let index = at < 0 ? 0 : at + direction;
    while (index >= 0 && index < shown.length && arrowSkip?.(shown[index]!)) index += at < 0 ? 1 : direction;
    const row = shown[index];
    if (row === undefined) return;
    onSelect(row);
    const key = String(rowKey(row));
    const el = wrap.current?.querySelector<HTMLElement>(`tr[data-key="${CSS.escape(key)}"]`);
    el?.scrollIntoView?.({ block: "nearest" });
  };

  const groupRuns: Array<{ group: string | undefined; span: number }> = [];
  for (const column of columns) {
    const last = groupRuns[groupRuns.length - 1];
    if (last && last.group === column.group) last.span += 1;
    else groupRuns.push({ group: column.group, span: 1 });
  }

  return (
    <div ref={wrap} className={classes("dt-wrap", className)} tabIndex={onSelect ? 0 : undefined} onKeyDown={onWrapKey}>
      <table className={classes("dt", compact && "compact", grouped && "grouped")}>
        <thead>
          {grouped && (
            <tr className="dt-groups">
              {groupRuns.map((run, index) => (
                <th key={index} colSpan={run.span} className={run.group ? "dt-group" : undefined}>
                  {run.group}
                </th>
              ))}
            </tr>
          )}
          <tr>
            {columns.map((column, index) => {
              const isSorted = sort?.key === column.key && column.sort !== undefined;
              return (
                <th
                  key={column.key}
                  title={column.title}
                  style={column.width === undefined ? undefined : { width: column.width }}
                  className={classes(
                    `al-${column.align ?? "left"}`,
                    column.hide && `opt${column.hide}`,
                    column.sort && "sortable",
                    isSorted && "sorted",
                    groupStart(index) && "group-start",
                  )}
                  aria-sort={isSorted ? (sort!.desc ? "descending" : "ascending") : undefined}
                >
                  {column.sort ? (
                    <button type="button" className="th-sort" onClick={() => pressHeader(column)}>
                      {column.label}
                      {isSorted && <span className="sort-mark">{sort!.desc ? "▾" : "▴"}</span>}
                    </button>
                  ) : (
                    column.label
                  )}
                  {column.sub !== undefined && <span className="th-sub num">{column.sub}</span>}
                </th>
              );
            })}
          </tr>
        </thead>
        <tbody>
          {shown.map((row) => {
            const key = rowKey(row);
            const isSelected = selectedKey !== undefined && selectedKey !== null && key === selectedKey;
            return (
              <tr
                key={key}
                data-key={String(key)}
                className={classes((onSelect || onActivate) && "clickable", isSelected && "selected", rowClass?.(row))}
                aria-selected={isSelected || undefined}
                tabIndex={onActivate ? 0 : undefined}
                onClick={onActivate ? () => onActivate(row) : onSelect ? () => select(row) : undefined}
                onKeyDown={
                  onActivate
                    ? (event) => {
                        if (event.target === event.currentTarget && (event.key === "Enter" || event.key === " ")) {
                          event.preventDefault();
                          onActivate(row);
                        }
                      }
                    : undefined
                }
              >
                {columns.map((column, index) => (
                  <td
                    key={column.key}
                    className={classes(
                      `al-${column.align ?? "left"}`,
                      column.hide && `opt${column.hide}`,
                      groupStart(index) && "group-start",
                      column.shrink && "dt-shrink",
                    )}
                  >
                    {column.render ? column.render(row) : String((row as Record<string, unknown>)[column.key] ?? "")}
                  </td>
                ))}
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
