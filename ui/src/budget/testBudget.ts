// Tests only: budget views small enough to read.
import type { BooksRow, BudgetView, CoachRow, FacilityView } from "./budgetView";

export function books(year: number, extra: Partial<BooksRow> = {}): BooksRow {
  return {
    year,
    conference: 1_000_000,
    tickets: 400_000,
    postseason: 0,
    boosters: 150_000,
    donors: 100_000,
    camps: 150_000,
    university: 200_000,
    salaries: 350_000,
    scholarships: 700_000,
    upkeep: 300_000,
    travel: 130_000,
    operations: 90_000,
    exit_fee: 0,
    development: 0,
    recruiting: 0,
    projects: 0,
    home_games: 28,
    demand: 1_600,
    fans: 1_500,
    ticket_price: 900,
    ...extra,
  };
}

export function facility(kind: FacilityView["kind"], extra: Partial<FacilityView> = {}): FacilityView {
  return {
    kind,
    label: kind,
    level: 2,
    opened_year: 2015,
    condition: "good",
    effective: 2,
    capacity: null,
    upkeep: 50_000,
    effect: { growth: null, appeal: null, ticket: null },
    earned: null,
    payback: null,
    building: null,
    renovating: false,
    decay_year: null,
    next: null,
    renovation: null,
    ...extra,
  };
}

export function coach(id: number, role: CoachRow["role"], extra: Partial<CoachRow> = {}): CoachRow {
  return {
    id,
    name: `Coach ${id}`,
    role,
    recruiting: 50,
    scouting: 50,
    development: 50,
    salary: role === "head" ? 0 : 120_000,
    pitches: 4,
    scouts: 2,
    picks: 3,
    dev_change: 0,
    ...extra,
  };
}

export function budgetView(extra: Partial<BudgetView> = {}): BudgetView {
  const current = extra.current === undefined ? books(2027) : extra.current;
  return {
    reserves: 1_000_000,
    current,
    previous: null,
    history: current ? [{ ...current, reserves: 1_000_000 }] : [],
    grant: null,
    development_input: 20,
    bonus_pitches: 0,
    bonus_scouts: 0,
    facilities: [facility("stadium", { capacity: 2_500 }), facility("clubhouse"), facility("indoor"), facility("dev_center"), facility("field")],
    boosters: [],
    departed: [],
    staff: [coach(1, "head"), coach(2, "assistant")],
    staff_development: 40,
    ...extra,
  };
}
