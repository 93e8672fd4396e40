import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type Key, type ReactNode, type RefObject } from "react";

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
  /**
   * The column the table is about (a name): it takes the spare width, the other columns only
   * their content's, and when the table is too wide it gives up width last, keeping a readable floor.
   */
  main?: boolean;
  /** When the table is still too wide without its optional columns, this column gives up width, its text ending in an ellipsis. */
  shrink?: boolean;
  /** The characters a giving-way column keeps at the least (12 for the main column, 10 for others); more where marks share the cell. */
  floor?: number;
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

/** The fewest characters a giving-way column keeps before its ellipsis: the table's name, other text. */
const MAIN_FLOOR_CHARS = 12;
const SHRINK_FLOOR_CHARS = 10;

/** What the fit needs of each column, read once from its header cell at its content's width. */
export interface Measured {
  widths: number[];
  /** What each column needs to show its names whole: for the main column its widest name line, else its width. */
  names: number[];
  levels: Array<0 | 1 | 2>;
  main: boolean[];
  shrink: boolean[];
  floors: number[];
}

export interface Fit {
  steps: string[];
  /** Widths given to the columns that give way, by column index; empty unless shrinking. */
  widths: Map<number, number>;
}

/** Lowers the widest columns first, none below its floor, until `excess` is taken off. */
function giveWay(natural: number[], floors: number[], excess: number): number[] {
  const total = (cap: number) => natural.reduce((sum, n, i) => sum + Math.max(0, n - Math.max(cap, floors[i]!)), 0);
  let low = 0;
  let high = Math.max(0, ...natural);
  if (total(low) <= excess) return natural.map((n, i) => Math.min(n, floors[i]!));
  for (let i = 0; i < 30; i++) {
    const mid = (low + high) / 2;
    if (total(mid) > excess) low = mid;
    else high = mid;
  }
  return natural.map((n, i) => Math.min(n, Math.max(high, floors[i]!)));
}

/**
 * The steps that fit measured columns into `width`. First the main column gives up what it has
 * beyond its widest name; an optional column goes only when that is not enough, level 1 before
 * level 2; then the other giving-way text narrows, and the main column last, none below its
 * floor. Pure arithmetic on widths read once, so it costs no layout.
 */
export function fitColumns(m: Measured, width: number): Fit {
  const steps: string[] = [];
  const hidden = (i: number) => m.levels[i] !== 0 && steps.includes(`opt${m.levels[i]}`);
  const shown = () => m.widths.map((_, i) => i).filter((i) => !hidden(i));
  const total = () => shown().reduce((sum, i) => sum + m.widths[i]!, 0);
  const named = (i: number) => (m.main[i] ? Math.max(Math.min(m.floors[i]!, m.widths[i]!), Math.min(m.names[i]!, m.widths[i]!)) : m.widths[i]!);
  // What the table needs with every name whole: the main column at its widest name.
  const needed = () => shown().reduce((sum, i) => sum + named(i), 0);
  const widths = new Map<number, number>();
  if (total() <= width + 0.5) return { steps, widths };
  for (const level of [1, 2] as const) {
    if (needed() <= width + 0.5) break;
    if (m.levels.includes(level)) steps.push(`opt${level}`);
  }
  const giving = shown().filter((i) => m.main[i] || m.shrink[i]);
  if (total() <= width + 0.5 || giving.length === 0) return { steps, widths };
  steps.push("shrink");
  const mains = giving.filter((i) => m.main[i]);
  const now = new Map(giving.map((i) => [i, m.widths[i]!]));
  let excess = total() - width;
  // The main column's room beyond its names, the other text down to its floor, then the names.
  const rounds: Array<[number[], (i: number) => number]> = [
    [mains, named],
    [giving.filter((i) => !m.main[i]), (i) => Math.min(m.floors[i]!, m.widths[i]!)],
    [mains, (i) => Math.min(m.floors[i]!, m.widths[i]!)],
  ];
  for (const [group, floor] of rounds) {
    if (excess <= 0.5) break;
    const natural = group.map((i) => now.get(i)!);
    const given = giveWay(natural, group.map((i) => Math.min(floor(i), now.get(i)!)), excess);
    group.forEach((i, k) => now.set(i, given[k]!));
    excess -= natural.reduce((sum, n, k) => sum + n - given[k]!, 0);
  }
  // Every giving-way column but a main one left whole is given its width.
  for (const i of giving) {
    if (m.main[i] && now.get(i) === m.widths[i]) continue;
    widths.set(i, Math.floor(now.get(i)! * 100) / 100);
  }
  return { steps, widths };
}

/** What a set of columns took at a window size: where a table of them is drawn anew, its first guess. */
interface Remembered {
  width: number;
  measured: Measured;
}
const remembered = new Map<string, Remembered>();
const REMEMBERED_MAX = 200;
/** How much narrower than remembered a hidden level may be now: within this, the guess is fitted afresh. */
const GUESS_SLACK = 24;

/** Forgets every remembered fit (for tests that draw the same columns afresh). */
export function forgetFits(): void {
  remembered.clear();
}

function windowKey(fitKey: string): string {
  return `${fitKey}@${window.innerWidth}x${window.innerHeight}`;
}

/**
 * Fits the table to its wrapper. When the table's shape changes (columns, rows, fonts) or its
 * content outgrows it, the table is drawn with the steps the same columns took at this window
 * size before, and where that guess holds nothing more is done. Else it is drawn without any
 * step: one that fits needs nothing more, one that does not has its header cells' widths read,
 * and a change of the wrapper's width is then fitted from those numbers, with no layout read.
 * The wrapper's `data-narrow` lists the steps taken ("opt1", "opt1 opt2", "opt1 opt2 shrink").
 */
function useFitColumns<R>(
  wrap: RefObject<HTMLDivElement | null>,
  columns: ReadonlyArray<Column<R>>,
  fitKey: string,
  shape: string,
  rowCount: number,
) {
  const fitting = columns.some((c) => c.hide !== undefined || c.main || c.shrink);
  const state = useRef<{ shape: string | null; fitKey: string | null; measured: Measured | null; width: number; rowCount: number }>({
    shape: null,
    fitKey: null,
    measured: null,
    width: -1,
    rowCount: 0,
  });

  const apply = useRef((_width: number) => {});
  const measure = useRef(() => {});
  const write = (box: HTMLElement, fit: Fit) => {
    headerCells(box).forEach((th, i) => {
      const given = fit.widths.get(i);
      if (given !== undefined) {
        th.style.width = `${given}px`;
        th.dataset.fit = "";
      } else if (th.dataset.fit !== undefined) {
        th.style.width = "";
        delete th.dataset.fit;
      }
    });
    if (fit.steps.length > 0) box.setAttribute("data-narrow", fit.steps.join(" "));
    else box.removeAttribute("data-narrow");
  };
  apply.current = (width: number) => {
    const box = wrap.current;
    const m = state.current.measured;
    if (!box || !m) return;
    state.current.width = width;
    write(box, fitColumns(m, width));
    if (state.current.fitKey !== null) {
      const key = windowKey(state.current.fitKey);
      remembered.delete(key);
      if (remembered.size >= REMEMBERED_MAX) remembered.delete(remembered.keys().next().value!);
      remembered.set(key, { width, measured: m });
    }
  };
  // Drawn without any step, a table either fits, and needs no widths, or is wider than its
  // wrapper, and then every column stands at its content's width: the widths the fit needs,
  // read from the one layout the frame has to make anyway.
  measure.current = () => {
    const box = wrap.current;
    if (!box) return;
    const heads = headerCells(box);
    box.removeAttribute("data-narrow");
    for (const th of heads) {
      if (th.dataset.fit === undefined) continue;
      th.style.width = "";
      delete th.dataset.fit;
    }
    const width = contentWidth(box);
    state.current.width = width;
    if (box.scrollWidth <= box.clientWidth) {
      state.current.measured = null;
      if (state.current.fitKey !== null) remembered.delete(windowKey(state.current.fitKey));
      return;
    }
    const widths = heads.map((th) => th.getBoundingClientRect().width);
    // A main column squeezed by the table's own layout still needs its names' width.
    const names = columns.map((c, i) => (c.main ? nameWidth(box, i) : widths[i]!));
    columns.forEach((c, i) => {
      if (c.main && Number.isFinite(names[i])) widths[i] = Math.max(widths[i]!, names[i]!);
    });
    const cell = box.querySelector<HTMLElement>(":scope > table > tbody td");
    const fontSize = (cell && parseFloat(getComputedStyle(cell).fontSize)) || 13;
    // An average letter of the typeface is about 0.6 em wide; the cell's padding comes on top.
    const floor = (chars: number) => chars * 0.6 * fontSize + 16;
    state.current.measured = {
      widths,
      names: names.map((n, i) => Math.min(n, widths[i]!)),
      levels: columns.map((c) => c.hide ?? 0),
      main: columns.map((c) => c.main === true),
      shrink: columns.map((c) => c.shrink === true),
      floors: columns.map((c) => floor(c.floor ?? (c.main ? MAIN_FLOOR_CHARS : SHRINK_FLOOR_CHARS))),
    };
    apply.current(width);
  };

  // The steps the same columns took at this window size, drawn before the first layout; they
  // hold where the wrapper is as wide as then, the table fits with them, and what it hides
  // would not fit beside its names. Read in the layout the frame makes anyway.
  const guess = (box: HTMLElement): boolean => {
    const kept = remembered.get(windowKey(fitKey));
    if (!kept) return false;
    const fit = fitColumns(kept.measured, kept.width);
    write(box, fit);
    const width = contentWidth(box);
    if (Math.abs(width - kept.width) > 0.5 || box.scrollWidth > box.clientWidth) return false;
    const m = kept.measured;
    const last = fit.steps.includes("opt2") ? 2 : fit.steps.includes("opt1") ? 1 : 0;
    const main = m.main.indexOf(true);
    if (last !== 0 && main >= 0) {
      const heads = headerCells(box);
      const room = heads[main]!.getBoundingClientRect().width - nameWidth(box, main);
      const back = m.widths.reduce((sum, w, i) => sum + (m.levels[i] === last ? w : 0), 0);
      // The hidden columns' widths are those of the rows fitted then; near enough, fit afresh.
      if (room >= back - GUESS_SLACK) return false;
    }
    state.current.width = width;
    state.current.measured = m;
    return true;
  };

  useLayoutEffect(() => {
    if (!fitting || state.current.shape === shape) return;
    const { measured, rowCount: before, fitKey: columnsBefore } = state.current;
    state.current.shape = shape;
    state.current.rowCount = rowCount;
    state.current.fitKey = fitKey;
    // The same columns over as many rows or more (a capped table sorted, a page turned) keep
    // the steps the table has taken while it still fits with them, which is one layout where a
    // fresh fit costs two; a table that then outgrows its wrapper is fitted afresh.
    const box = wrap.current;
    if (!box) return;
    const sameColumns = fitKey === columnsBefore;
    if (measured !== null && sameColumns && box.hasAttribute("data-narrow") && rowCount >= before && box.scrollWidth <= box.clientWidth) return;
    if (!sameColumns && guess(box)) return;
    measure.current();
  });

  useEffect(() => {
    const box = wrap.current;
    const table = box?.querySelector(":scope > table");
    if (!box || !table || !fitting) return;
    let grownTo = -1;
    const observer =
      typeof ResizeObserver === "undefined"
        ? null
        : new ResizeObserver((entries) => {
            for (const entry of entries) {
              const size = entry.contentRect.width;
              if (entry.target === box) {
                const { measured, width } = state.current;
                if (Math.abs(size - width) < 0.5) continue;
                if (measured !== null) apply.current(size);
                // A table that fitted still fits a wider box; a narrower one needs its widths.
                else if (size < width || width <= 0) measure.current();
                else state.current.width = size;
              } else if (size > state.current.width + 1 && size !== grownTo) {
                // The content outgrew what was measured (a longer name came in): measure again.
                grownTo = size;
                measure.current();
              }
            }
          });
    observer?.observe(box);
    observer?.observe(table);
    let gone = false;
    if (document.fonts && document.fonts.status !== "loaded") {
      void document.fonts.ready.then(() => gone || measure.current());
    }
    return () => {
      gone = true;
      observer?.disconnect();
    };
  }, [fitting]);
}

/**
 * The width the main column needs to show every name whole: in each of its cells the end of
 * the first line (a `.cell-name`'s first part, or the whole cell) and the cell's padding.
 */
function nameWidth(box: HTMLElement, index: number): number {
  const range = document.createRange();
  // Without text boxes to read, the whole column is the name's.
  if (typeof range.getBoundingClientRect !== "function") return Infinity;
  let widest = 0;
  let padding = -1;
  for (const row of box.querySelectorAll<HTMLTableRowElement>(":scope > table > tbody > tr")) {
    const td = row.cells[index];
    if (!td) continue;
    const line = td.querySelector(".cell-name > *") ?? td;
    range.selectNodeContents(line);
    const text = range.getBoundingClientRect();
    if (text.width === 0) continue;
    if (padding < 0) padding = parseFloat(getComputedStyle(td).paddingRight) || 0;
    widest = Math.max(widest, text.right - td.getBoundingClientRect().left + padding);
  }
  return widest;
}

function contentWidth(box: HTMLElement): number {
  const style = getComputedStyle(box);
  return box.clientWidth - (parseFloat(style.paddingLeft) || 0) - (parseFloat(style.paddingRight) || 0);
}

function headerCells(box: HTMLElement): HTMLTableCellElement[] {
  return [...box.querySelectorAll<HTMLTableCellElement>(":scope > table > thead > tr:last-child > th")];
}

interface RowProps<R> {
  row: R;
  rowKey: Key;
  columns: ReadonlyArray<Column<R>>;
  starts: readonly boolean[];
  selected: boolean;
  className: string | undefined;
  clickable: boolean;
  activatable: boolean;
  press: (row: R) => void;
}

/**
 * One body row. It draws again only when its row, the columns, its selection or its class
 * change, so moving the selection over a long table redraws two rows, not all of them.
 */
const TableRow = memo(function TableRow<R>({ row, rowKey, columns, starts, selected, className, clickable, activatable, press }: RowProps<R>) {
  return (
    <tr
      data-key={String(rowKey)}
      className={classes(clickable && "clickable", selected && "selected", className)}
      aria-selected={selected || undefined}
      tabIndex={activatable ? 0 : undefined}
      onClick={clickable ? () => press(row) : undefined}
      onKeyDown={
        activatable
          ? (event) => {
              if (event.target === event.currentTarget && (event.key === "Enter" || event.key === " ")) {
                event.preventDefault();
                press(row);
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
            starts[index] && "group-start",
            (column.main || column.shrink) && "dt-shrink",
            column.main && "dt-main",
          )}
        >
          {column.render ? column.render(row) : String((row as Record<string, unknown>)[column.key] ?? "")}
        </td>
      ))}
    </tr>
  );
}) as <R>(props: RowProps<R>) => ReactNode;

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
  const hasMain = columns.some((c) => c.main);
  // What the columns' widths depend on: a render that changes none of it is not measured again.
  // A sort only reorders the rows; where its mark widens a heading past the room the table has,
  // the table outgrows its wrapper and is measured again then.
  const columnShape = columns
    .map((c) => `${c.key}:${c.hide ?? 0}:${c.main ? "m" : c.shrink ? "s" : ""}:${c.floor ?? ""}:${c.width ?? ""}:${typeof c.label === "string" ? c.label : ""}`)
    .join("|");
  const shape = [
    columnShape,
    // The rows shown, in an order no sort changes.
    (shown === sorted ? rows.map(rowKey) : shown.map((row) => String(rowKey(row))).sort()).join("\u0001"),
    compact,
  ].join("#");
  useFitColumns(wrap, columns, `${columnShape}#${compact}`, shape, shown.length);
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

  // The rows' click, kept the same across renders so that an unchanged row need not draw again.
  const handlers = useRef({ onSelect, onActivate, focusOnSelect });
  handlers.current = { onSelect, onActivate, focusOnSelect };
  const press = useCallback((row: R) => {
    const { onSelect, onActivate, focusOnSelect } = handlers.current;
    if (onActivate) {
      onActivate(row);
      return;
    }
    if (focusOnSelect) wrap.current?.focus({ preventScroll: true });
    onSelect?.(row);
  }, []);
  const starts = useMemo(() => columns.map((_, index) => groupStart(index)), [columns]);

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
      <table className={classes("dt", compact && "compact", grouped && "grouped", hasMain && "has-main")}>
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
                    (column.main || column.shrink) && "dt-shrink",
                    column.main && "dt-main",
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
            return (
              <TableRow
                key={key}
                row={row}
                rowKey={key}
                columns={columns}
                starts={starts}
                selected={selectedKey !== undefined && selectedKey !== null && key === selectedKey}
                className={rowClass?.(row)}
                clickable={onSelect !== undefined || onActivate !== undefined}
                activatable={onActivate !== undefined}
                press={press}
              />
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
