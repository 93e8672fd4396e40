// The reply of `budget` and of every budget command that changes something,
// the `coach_market` and `allocation_forecast` replies, and the sums the
// screen shows of them.
import type { Id } from "../frame/api";

/** One program's books of one year; money in whole dollars, the ticket price in cents. */
export interface BooksRow {
  year: number;
  conference: number;
  tickets: number;
  postseason: number;
  boosters: number;
  donors: number;
  camps: number;
  university: number;
  salaries: number;
  scholarships: number;
  upkeep: number;
  travel: number;
  operations: number;
  exit_fee: number;
  development: number;
  recruiting: number;
  projects: number;
  home_games: number;
  demand: number;
  fans: number;
  ticket_price: number;
}

export interface HistoryEntry extends BooksRow {
  /** Reserves after that year's books and spending. */
  reserves: number;
}

export interface FacilityEffect {
  growth: number | null;
  appeal: number | null;
  ticket: number | null;
}

export interface FacilityNext {
  level: number;
  cost: number;
  ready_year: number;
  upkeep: number;
  capacity: number | null;
  effect: FacilityEffect;
  new_fans: number | null;
  gain: number | null;
  payback_seasons: number | null;
}

export type FacilityKind = "stadium" | "clubhouse" | "indoor" | "dev_center" | "field";

export interface FacilityView {
  kind: FacilityKind;
  label: string;
  level: number;
  opened_year: number;
  condition: "new" | "good" | "dated" | "worn";
  effective: number;
  capacity: number | null;
  upkeep: number;
  effect: FacilityEffect;
  earned: number | null;
  payback: { cost: number; returned: number; paid_year: number | null } | null;
  /** [level it will have, ready year] of the project under way. */
  building: [number, number] | null;
  renovating: boolean;
  decay_year: number | null;
  next: FacilityNext | null;
  renovation: { cost: number; ready_year: number } | null;
}

export interface BoosterRow {
  id: Id;
  name: string;
  background: string;
  capacity: number;
  enthusiasm: number;
  wish: string;
  last_gift: number;
  prior_gift: number | null;
  enthusiasm_change: number | null;
  met: string | null;
  new: boolean;
  player_id: Id | null;
}

export interface CoachRow {
  id: Id;
  name: string;
  role: "head" | "assistant";
  recruiting: number;
  scouting: number;
  development: number;
  salary: number;
  pitches: number;
  scouts: number;
  picks: number;
  dev_change: number;
}

export interface BudgetView {
  reserves: number;
  current: BooksRow | null;
  previous: BooksRow | null;
  history: HistoryEntry[];
  grant: number | null;
  development_input: number;
  bonus_pitches: number;
  bonus_scouts: number;
  facilities: FacilityView[];
  boosters: BoosterRow[];
  departed: BoosterRow[];
  staff: CoachRow[];
  staff_development: number;
}

export interface AllocationForecast {
  development_input: number;
  bonus_pitches: number;
  bonus_scouts: number;
}

/** Head coach and assistants: the staff tops out at five assistants. */
export const MOST_ASSISTANTS = 5;

export function income(b: BooksRow): number {
  return b.conference + b.tickets + b.postseason + b.boosters + b.donors + b.camps + b.university;
}

export function fixedCosts(b: BooksRow): number {
  return b.salaries + b.scholarships + b.upkeep + b.travel + b.operations + b.exit_fee;
}

export function net(b: BooksRow): number {
  return income(b) - fixedCosts(b);
}

/** Reserves before this year's spending: what the sliders and projects draw on. */
export function reservesAfterBooks(view: BudgetView): number {
  const c = view.current;
  return c ? view.reserves + c.development + c.recruiting + c.projects : view.reserves;
}

/** Reserves left once the sliders' amounts are set. */
export function reservesAfterSliders(view: BudgetView, dev: number, rec: number): number {
  const c = view.current;
  return c ? view.reserves - (dev + rec - c.development - c.recruiting) : view.reserves;
}

export function assistants(view: BudgetView): number {
  return view.staff.filter((c) => c.role === "assistant").length;
}

const STEPS = [
  100_000, 250_000, 500_000, 1_000_000, 2_000_000, 2_500_000, 5_000_000, 10_000_000, 20_000_000, 25_000_000,
  50_000_000,
];

/** The first step at which the largest value needs at most four steps. */
export function axisStep(largest: number): number {
  return STEPS.find((step) => largest <= step * 4) ?? 100_000_000;
}

/** Ticks from below the lowest to above the highest value, one step apart, zero among them. */
export function axisTicks(low: number, high: number): number[] {
  const step = axisStep(Math.max(Math.abs(low), Math.abs(high)));
  const below = Math.ceil(Math.max(0, -low) / step);
  const above = Math.ceil(Math.max(0, high) / step);
  return Array.from({ length: below + above + 1 }, (_, i) => (i - below) * step);
}

/** Axis labels: "$0", thousands as "$…K", from a million "$…M" with at most one decimal. */
export function axisMoney(v: number): string {
  const sign = v < 0 ? "\u2212" : "";
  const n = Math.abs(v);
  if (n === 0) return "$0";
  if (n >= 1_000_000) return `${sign}$${Number((n / 1_000_000).toFixed(1))}M`;
  return `${sign}$${Math.round(n / 1_000)}K`;
}
