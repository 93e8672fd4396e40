/*
 * Works out what the budget view shows for each facility and writes it as JSON. The loaders fetch
 * unfinished projects and finished builds; facility_rows_view combines them with the facility
 * rows, past budgets and gate figures. It always fills in today's state, then either the running
 * project or the options open to the player: renovation and next level. Money figures come from
 * the engine's finance functions, and optional fields stay empty where a figure doesn't apply.
 */
#include "app/budget/facility_view.hpp"

#include <algorithm>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "engine/development/development_factors.hpp"
#include "engine/finance/money.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

using engine::FacilityKind;

// Appeal points per clubhouse level: effective level 4 gives 12.
constexpr std::int64_t kAppealStep = 3;

std::uint8_t level_u8(std::int64_t level) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(level, 0, 255)); }

// Levels above 5 count as 5 before the seats are looked up.
std::int64_t seats(std::int64_t level) { return engine::stadium_seats(level_u8(std::min<std::int64_t>(level, 5))); }

// The effect at a level: the effective level for today, the next level itself for a build.
FacilityEffect effect_at(FacilityKind kind, std::int64_t level) {
  // At most one field gets set, depending on the kind; a stadium sets none, as its gain shows in
  // capacity and new_fans.
  FacilityEffect e;
  switch (kind) {
    case FacilityKind::clubhouse: e.appeal = kAppealStep * level; break;
    case FacilityKind::indoor:
    case FacilityKind::dev_center: e.growth = engine::facility_factor(level); break;
    case FacilityKind::field: e.ticket = engine::kFieldTicketStep * static_cast<double>(level); break;
    case FacilityKind::stadium: break;
  }
  return e;
}

// A season's gate as its books row recorded it.
engine::GateFigures gate_of(const BudgetRow& season) {
  // The stored ticket price is in hundredths, so 1250 becomes 12.5.
  return {static_cast<double>(season.demand), static_cast<double>(season.fans),
          static_cast<double>(season.ticket_price) / 100.0, static_cast<std::uint32_t>(season.home_games)};
}

std::optional<FacilityPayback> payback_of(FacilityKind kind, std::int64_t level, std::span<const FinishedBuild> finished,
                                          std::span<const BudgetRow> history) {
  // Payback is followed only for the two kinds whose return is counted at the gate, and only once
  // something is built.
  if ((kind != FacilityKind::stadium && kind != FacilityKind::field) || level < 1) return std::nullopt;
  const std::string_view key = engine::facility_key(kind);
  // Looks for the build that led to today's level; without one on record there is no cost to pay
  // back.
  auto build = std::find_if(finished.begin(), finished.end(),
                            [&](const FinishedBuild& b) { return b.kind == key && b.to_level == level; });
  if (build == finished.end()) return std::nullopt;
  FacilityPayback p{build->cost, 0, std::nullopt};
  for (const BudgetRow& season : history) {
    // Counts seasons from the ready year on, and skips those without home games, which had no
    // gate.
    if (season.year < build->ready_year || season.home_games <= 0) continue;
    // The level before the build goes in, because the function values the step up from the level
    // it is given. The dereference relies on the stadium and field check above.
    p.returned += *engine::facility_payback(kind, level_u8(level - 1), gate_of(season));
    // History runs oldest first, so this keeps the first season in which the total reaches the
    // cost. At cost 100 and 40 a season from 2030 the totals are 40, 80, 120, and paid_year is
    // 2032. Later seasons still add to returned.
    if (!p.paid_year && p.returned >= p.cost) p.paid_year = season.year;
  }
  return p;
}

// What today's level brings in at the gate: the stadium's newest seats, the field's ticket
// step for each effective level.
std::optional<std::int64_t> earned_of(FacilityKind kind, std::int64_t level, std::int64_t effective,
                                      const std::optional<engine::GateFigures>& gate) {
  if (level < 1 || !gate) return std::nullopt;
  const std::optional<std::int64_t> gain = engine::facility_gate_gain(kind, level_u8(level - 1), *gate);
  // The gain is for one ticket step, and wear lowers how many count: a gain of 500 at effective
  // level 3 earns 1500.
  if (gain && kind == FacilityKind::field) return effective * *gain;
  return gain;
}

// Describes the build from level to level + 1. Cost, build time, upkeep and effect are taken at
// the new level, while new_fans and gain take the current one, from which the step is measured.
// Callers must stay below the top level.
FacilityNext next_of(FacilityKind kind, std::int64_t level, std::int64_t year,
                     const std::optional<engine::GateFigures>& gate) {
  const std::int64_t n = level + 1;
  FacilityNext next;
  next.level = n;
  next.cost = engine::build_cost(kind, level_u8(n));
  next.ready_year = year + engine::build_years(kind, level_u8(n));
  next.upkeep = engine::facility_upkeep(kind, level_u8(n));
  if (kind == FacilityKind::stadium) next.capacity = seats(n);
  next.effect = effect_at(kind, n);
  if (kind == FacilityKind::stadium && gate) {
    next.new_fans = engine::round_money(engine::added_seat_fans(gate->demand, level_u8(level)));
  }
  if (gate) next.gain = engine::facility_payback(kind, level_u8(level), *gate);
  // Rounds up to whole seasons: cost 1000 and gain 300 give 1299 / 300 = 4. The check on gain also
  // prevents a division by zero.
  if (next.gain && *next.gain > 0) next.payback_seasons = (next.cost + *next.gain - 1) / *next.gain;
  return next;
}

json::object serialize_effect(const FacilityEffect& e) {
  json::object o;
  o["growth"] = optional_json(e.growth);
  o["appeal"] = optional_json(e.appeal);
  o["ticket"] = optional_json(e.ticket);
  return o;
}

}  // namespace

std::vector<OpenProject> load_open_projects(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement q(db, "SELECT kind, to_level, ready_year, renovation FROM projects WHERE program_id = ?1 AND done = 0");
  q.bind(1, program_id);
  std::vector<OpenProject> out;
  while (q.executeStep()) out.push_back({column_text(q, 0), column_i64(q, 1), column_i64(q, 2), column_i64(q, 3) != 0});
  return out;
}

std::vector<FinishedBuild> load_finished_builds(SQLite::Database& db, std::int64_t program_id) {
  // Renovations are left out because they store the unchanged level as to_level and could be
  // mistaken for the build in payback_of.
  SQLite::Statement q(db,
                      "SELECT kind, to_level, cost, ready_year FROM projects "
                      "WHERE program_id = ?1 AND done = 1 AND renovation = 0");
  q.bind(1, program_id);
  std::vector<FinishedBuild> out;
  while (q.executeStep()) out.push_back({column_text(q, 0), column_i64(q, 1), column_i64(q, 2), column_i64(q, 3)});
  return out;
}

std::vector<FacilityView> facility_rows_view(std::span<const engine::FacilityRow> rows,
                                             std::span<const OpenProject> open,
                                             std::span<const FinishedBuild> finished,
                                             std::span<const BudgetRow> history, std::int64_t year,
                                             const std::optional<engine::GateFigures>& gate) {
  std::vector<FacilityView> out;
  out.reserve(rows.size());
  for (const engine::FacilityRow& row : rows) {
    FacilityView& v = out.emplace_back();
    const std::int64_t level = row.level;
    v.kind = row.kind;
    v.level = level;
    // Turns the age back into a year, so rows must have been read for this same year. A kind never
    // built has age 0 and shows the current year.
    v.opened_year = year - row.age;
    v.condition = engine::facility_condition(row.age);
    v.effective = engine::effective_facility_level(row.level, row.age);
    if (row.kind == FacilityKind::stadium) v.capacity = seats(level);
    v.upkeep = engine::facility_upkeep(row.kind, row.level);
    // Takes the effective level, so wear shrinks the effect, while upkeep above is charged for the
    // full level.
    v.effect = effect_at(row.kind, v.effective);
    v.earned = earned_of(row.kind, level, v.effective, gate);
    v.payback = payback_of(row.kind, level, finished, history);

    const std::string_view key = engine::facility_key(row.kind);
    auto project = std::find_if(open.begin(), open.end(), [&](const OpenProject& p) { return p.kind == key; });
    if (project != open.end()) {
      v.building = std::make_pair(project->to_level, project->ready_year);
      v.renovating = project->renovation;
      // A facility under construction gets no decay year, renovation or next level, in line with
      // ProjectStarter::start, which refuses a second project on the same kind.
      continue;
    }
    if (row.age >= engine::kWornAge && level >= 1) {
      // Finds the next multiple of kDecayEvery past kWornAge. If kDecayEvery were 4 and the
      // facility 6 years past kWornAge, it gives year + 4 - 2, two years ahead. On an exact
      // multiple the result is a full interval away, never the current year.
      v.decay_year = year + engine::kDecayEvery - (row.age - engine::kWornAge) % engine::kDecayEvery;
    }
    // Relies on the order of the enum: dated and each condition declared after it qualify. The
    // ready year matches the single year that start gives a renovation.
    if (v.condition >= engine::FacilityCondition::dated && level >= 1) {
      v.renovation = FacilityRenovation{engine::renovation_cost(row.kind, row.level), year + 1};
    }
    if (level < engine::kTopFacilityLevel) v.next = next_of(row.kind, level, year, gate);
  }
  return out;
}

// Writes one object per view in the given order. Absent parts are written as null instead of being
// left out, so each object has the same keys.
json::array serialize_facilities(std::span<const FacilityView> facilities) {
  json::array out;
  for (const FacilityView& v : facilities) {
    json::object o;
    o["kind"] = engine::facility_key(v.kind);
    o["label"] = engine::facility_label(v.kind);
    o["level"] = v.level;
    o["opened_year"] = v.opened_year;
    o["condition"] = engine::condition_text(v.condition);
    o["effective"] = v.effective;
    o["capacity"] = optional_json(v.capacity);
    o["upkeep"] = v.upkeep;
    o["effect"] = serialize_effect(v.effect);
    o["earned"] = optional_json(v.earned);
    if (v.payback) {
      json::object p;
      p["cost"] = v.payback->cost;
      p["returned"] = v.payback->returned;
      p["paid_year"] = optional_json(v.payback->paid_year);
      o["payback"] = std::move(p);
    } else {
      o["payback"] = nullptr;
    }
    if (v.building) {
      // A two-element array: the level it will have, then the ready year.
      o["building"] = json::array{v.building->first, v.building->second};
    } else {
      o["building"] = nullptr;
    }
    o["renovating"] = v.renovating;
    o["decay_year"] = optional_json(v.decay_year);
    if (v.next) {
      const FacilityNext& n = *v.next;
      json::object x;
      x["level"] = n.level;
      x["cost"] = n.cost;
      x["ready_year"] = n.ready_year;
      x["upkeep"] = n.upkeep;
      x["capacity"] = optional_json(n.capacity);
      x["effect"] = serialize_effect(n.effect);
      x["new_fans"] = optional_json(n.new_fans);
      x["gain"] = optional_json(n.gain);
      x["payback_seasons"] = optional_json(n.payback_seasons);
      o["next"] = std::move(x);
    } else {
      o["next"] = nullptr;
    }
    if (v.renovation) {
      json::object r;
      r["cost"] = v.renovation->cost;
      r["ready_year"] = v.renovation->ready_year;
      o["renovation"] = std::move(r);
    } else {
      o["renovation"] = nullptr;
    }
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
