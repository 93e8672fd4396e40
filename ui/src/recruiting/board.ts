// The recruiting board's rules: the calendar, filters, tabs, the lists and
// their orders, the selection and the counts the screen and the shell show.
import { positions, type Id } from "../frame/api";
import type { Band, BoardRow, RecruitingState } from "./types";

export const LAST_PITCHING_WEEK = 4;
export const SIGNING_WEEK = 5;
export const SIGNING_DONE = 6;
/** The board table shows at most this many rows. */
export const BOARD_LIMIT = 400;
/** Interest at which a gain bar is full. */
export const GAIN_FULL = 40;

export type Stage = "pitching" | "signing" | "done";

/** The count and its word, in the singular for one. */
export const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

export function stageOf(week: number | null | undefined): Stage {
  if (week === SIGNING_WEEK) return "signing";
  if (week !== null && week !== undefined && week > SIGNING_WEEK) return "done";
  return "pitching";
}

export const isPitchingWeek = (week: number | null | undefined) =>
  week !== null && week !== undefined && week >= 1 && week <= LAST_PITCHING_WEEK;

export type NeedLevel = "High" | "Med" | "Low";

export function needLevel(need: number): NeedLevel {
  if (need >= 0.7) return "High";
  if (need >= 0.35) return "Med";
  return "Low";
}

export const rangeSortValue = (band: Band | null | undefined) => (band ? band.lo + band.hi : -1);
export const rangeMid = (band: Band | null | undefined) => (band ? (band.lo + band.hi) / 2 : 0);

// ---- filters ---------------------------------------------------------------

export type NeedFilter = "any" | "high" | "med";

export interface Filters {
  /** Position codes shown; empty shows all. */
  positions: string[];
  /** 0 for all, else exactly that many stars. */
  stars: number;
  /** Your rank, or your place in line on signing day; 0 for none. */
  rankLimit: number;
  /** Miles from campus; 0 for any distance. */
  miles: number;
  need: NeedFilter;
  search: string;
}

export const noFilters: Filters = { positions: [], stars: 0, rankLimit: 0, miles: 0, need: "any", search: "" };
export const RANK_LIMITS = [0, 3, 10, 25, 50, 100] as const;
export const MILE_LIMITS = [0, 100, 250, 500, 1000] as const;

export function anyFilter(f: Filters): boolean {
  return (
    f.positions.length > 0 || f.stars !== 0 || f.rankLimit !== 0 || f.miles !== 0 || f.need !== "any" || f.search.trim() !== ""
  );
}

const BATTERS = positions.slice(0, 9) as readonly string[];
const PITCHERS = ["SP", "RP"];

/** The position set after choosing "All", "Batter", "Pitcher" or one code. */
export function choosePosition(current: readonly string[], choice: string): string[] {
  if (choice === "All") return [];
  let next: string[];
  const group = choice === "Batter" ? BATTERS : choice === "Pitcher" ? PITCHERS : null;
  if (group) {
    const allIn = group.every((p) => current.includes(p));
    next = allIn ? current.filter((p) => !group.includes(p)) : [...current, ...group.filter((p) => !current.includes(p))];
  } else {
    next = current.includes(choice) ? current.filter((p) => p !== choice) : [...current, choice];
  }
  if (next.length === positions.length) return [];
  return (positions as readonly string[]).filter((p) => next.includes(p));
}

/** The place the rank filter compares: your rank, or on signing day your place in line. */
export const linePlaceOf = (row: BoardRow) => row.line?.place ?? 9999;

export function passesFilters(row: BoardRow, f: Filters, signingDay: boolean): boolean {
  if (f.positions.length > 0 && !f.positions.includes(row.position)) return false;
  if (f.stars !== 0 && row.stars !== f.stars) return false;
  if (f.rankLimit !== 0 && (signingDay ? linePlaceOf(row) : row.rank) > f.rankLimit) return false;
  if (f.miles !== 0 && row.miles > f.miles) return false;
  if (f.need === "high" && needLevel(row.need) !== "High") return false;
  if (f.need === "med" && needLevel(row.need) === "Low") return false;
  const query = f.search.trim().toLowerCase();
  if (query !== "") {
    const text = `${row.first_name} ${row.last_name} ${row.hometown} ${row.home_state}`.toLowerCase();
    if (!text.includes(query)) return false;
  }
  return true;
}

// ---- tabs and lists ----------------------------------------------------------

export type BoardTab = "unsigned" | "targets" | "scouted" | "unscouted" | "pitched" | "signed";

export interface TabChoice {
  tab: BoardTab;
  label: string;
  counted: boolean;
}

export function tabsFor(stage: Stage): TabChoice[] {
  if (stage === "signing")
    return [
      { tab: "unsigned", label: "Unsigned", counted: false },
      { tab: "targets", label: "Targets", counted: true },
      { tab: "signed", label: "Signed", counted: true },
    ];
  if (stage === "done")
    return [
      { tab: "signed", label: "Signed", counted: true },
      { tab: "unsigned", label: "Unsigned", counted: false },
    ];
  return [
    { tab: "unsigned", label: "All", counted: true },
    { tab: "scouted", label: "Scouted", counted: true },
    { tab: "unscouted", label: "Unscouted", counted: true },
    { tab: "pitched", label: "Pitched", counted: true },
  ];
}

export const defaultTab = (stage: Stage): BoardTab => (stage === "done" ? "signed" : "unsigned");

export function inTab(row: BoardRow, tab: BoardTab, school: string | null): boolean {
  const unsigned = row.signed_with === null;
  switch (tab) {
    case "unsigned":
      return unsigned;
    case "targets":
      return unsigned && row.target;
    case "scouted":
      return unsigned && row.scouted;
    case "unscouted":
      return unsigned && !row.scouted;
    case "pitched":
      return unsigned && row.pitches > 0;
    case "signed":
      return school !== null && row.signed_with === school;
  }
}

const byStars = (a: BoardRow, b: BoardRow) => b.stars - a.stars;

/** The chosen tab's filtered rows: stars, then (signing day) place in line, then your rank. */
export function boardRows(filtered: readonly BoardRow[], tab: BoardTab, stage: Stage, school: string | null): BoardRow[] {
  return filtered
    .filter((r) => inTab(r, tab, school))
    .sort((a, b) => byStars(a, b) || (stage === "signing" ? linePlaceOf(a) - linePlaceOf(b) : 0) || a.rank - b.rank);
}

/** Signing day: the unsigned recruits who pick you first, by stars, then your need. */
export function leadRows(rows: readonly BoardRow[]): BoardRow[] {
  return rows.filter((r) => r.leading && r.signed_with === null).sort((a, b) => byStars(a, b) || b.need - a.need);
}

/** Signing day: recruits you worked who still have schools ahead of you in line. */
export function waitingRows(rows: readonly BoardRow[]): BoardRow[] {
  return rows
    .filter((r) => r.signed_with === null && (r.pitches > 0 || r.target) && !r.leading && r.line !== null)
    .sort((a, b) => linePlaceOf(a) - linePlaceOf(b) || byStars(a, b));
}

/** Weeks 1 to 4: your targets, the ones not pitched this week first. */
export function targetRows(rows: readonly BoardRow[]): BoardRow[] {
  return rows
    .filter((r) => r.signed_with === null && r.target)
    .sort((a, b) => Number(a.pitched_this_week) - Number(b.pitched_this_week) || byStars(a, b) || a.rank - b.rank);
}

/** The target to pitch after `id`: the next one in the list not pitched this week, from the top again. */
export function nextTarget(targets: readonly BoardRow[], id: Id): BoardRow | null {
  const at = targets.findIndex((r) => r.id === id);
  for (let step = 1; step <= targets.length; step++) {
    const row = targets[(at + step + targets.length) % targets.length]!;
    if (row.id !== id && !row.pitched_this_week) return row;
  }
  return null;
}

export function countText(total: number): string {
  if (total > BOARD_LIMIT) return `Top ${BOARD_LIMIT.toLocaleString()} of ${total.toLocaleString()}`;
  return `${total.toLocaleString()} recruits`;
}

export type SigningView = "leads" | "waiting" | "board" | "roster";
export type PitchingView = "targets" | "board" | "roster";

export interface SelectionInput {
  selectedId: Id | null;
  stage: Stage;
  onView: readonly BoardRow[];
  all: readonly BoardRow[];
  leads: readonly BoardRow[];
  waiting: readonly BoardRow[];
  board: readonly BoardRow[];
}

/** The recruit the card shows. */
export function selectedRow(input: SelectionInput): BoardRow | null {
  const { selectedId, stage } = input;
  if (selectedId !== null) {
    const shown = input.onView.find((r) => r.id === selectedId);
    if (shown) return shown;
    if (stage !== "done") {
      const unsigned = input.all.find((r) => r.id === selectedId && r.signed_with === null);
      if (unsigned) return unsigned;
    }
  }
  return input.onView[0] ?? (stage === "signing" ? input.leads[0] ?? input.waiting[0] : undefined) ?? input.board[0] ?? null;
}

export interface ViewInput {
  week: number;
  school: string | null;
  filters: Filters;
  tab: BoardTab;
  signingView: SigningView;
  pitchingView: PitchingView;
}

export interface BoardView {
  tabs: Array<TabChoice & { count: number }>;
  shownTab: BoardTab;
  board: BoardRow[];
  leads: BoardRow[];
  waiting: BoardRow[];
  targets: BoardRow[];
  /** The rows of the view shown and its name: "board", "targets", "leads", "waiting" or "roster". */
  onView: BoardRow[];
  viewName: string;
}

/** The lists the screen shows from the board's rows, for the week, filters, tab and view chosen. */
export function boardView(all: readonly BoardRow[], input: ViewInput): BoardView {
  const stage = stageOf(input.week);
  const signingDay = stage === "signing";
  const filtered = all.filter((r) => passesFilters(r, input.filters, signingDay));
  const tabs = tabsFor(stage).map((t) => ({ ...t, count: filtered.filter((r) => inTab(r, t.tab, input.school)).length }));
  const shownTab = tabs.some((t) => t.tab === input.tab) ? input.tab : defaultTab(stage);
  const board = boardRows(filtered, shownTab, stage, input.school);
  const leads = leadRows(all);
  const waiting = waitingRows(all);
  const targets = targetRows(all);
  let onView: BoardRow[];
  let viewName: string;
  if (signingDay) {
    viewName = input.signingView;
    onView = viewName === "board" ? board : viewName === "waiting" ? waiting : leads;
  } else if (isPitchingWeek(input.week)) {
    viewName = input.pitchingView;
    onView = viewName === "board" ? board : targets;
  } else {
    viewName = "board";
    onView = board;
  }
  return { tabs, shownTab, board, leads, waiting, targets, onView, viewName };
}

/** The recruit the card shows for a view of the board. */
export function viewSelection(view: BoardView, all: readonly BoardRow[], stage: Stage, selectedId: Id | null): BoardRow | null {
  const { onView, leads, waiting, board } = view;
  return selectedRow({ selectedId, stage, onView, all, leads, waiting, board });
}

// ---- the staff's week --------------------------------------------------------

export const coachLeft = (c: { used: number; max: number }) => Math.max(0, c.max - c.used);

/** Pitches and scouts left this week; both 0 when the state is not this week's or pitching is over. */
export function unusedThisWeek(state: RecruitingState | undefined, gameWeek: number | null | undefined) {
  if (!state || state.week !== gameWeek || !isPitchingWeek(state.week)) return { pitches: 0, scouts: 0 };
  return {
    pitches: state.coaches.reduce((sum, c) => sum + coachLeft(c), 0),
    scouts: Math.max(0, state.scouts_max - state.scouts_used),
  };
}

/** Coaches by recruiting rating, best first; ties keep the reply's order. */
export function coachOrder<C extends { recruiting: number }>(coaches: readonly C[]): C[] {
  return [...coaches].sort((a, b) => b.recruiting - a.recruiting);
}

// ---- signing day ----------------------------------------------------------

/** The wave button's label for P picks among L leads. */
export function waveLabel(picks: number, leads: number, openSpots: number): string {
  if (leads === 0) return openSpots > 0 ? "Next Wave" : "Finish Signing";
  if (picks === 0) return "Pass on All";
  if (picks < leads) return `Sign ${picks} · Pass ${leads - picks}`;
  return `Sign ${picks}`;
}

export function waveTitle(leads: number, openSpots: number): string {
  if (leads === 0) return openSpots > 0 ? "No one picks you first" : "Roster full";
  return `${leads} ${leads === 1 ? "recruit picks" : "recruits pick"} you first`;
}

export const sameIds = (a: readonly Id[], b: readonly Id[]) =>
  a.length === b.length && a.every((id) => b.includes(id));
