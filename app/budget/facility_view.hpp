// The five facilities as the budget view shows them: condition, effects, earnings,
// payback, decay, renovation and the next level.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

#include "app/budget/budget_row.hpp"
#include "app/budget/facility_rows.hpp"
#include "engine/finance/facility_economics.hpp"

namespace hm::app {

struct FacilityEffect {
  std::optional<double> growth;         // indoor (hitters), dev_center (pitchers)
  std::optional<std::int64_t> appeal;   // clubhouse
  std::optional<double> ticket;         // field
};

struct FacilityPayback {
  std::int64_t cost = 0;
  std::int64_t returned = 0;
  std::optional<std::int64_t> paid_year;
};

struct FacilityNext {
  std::int64_t level = 0;
  std::int64_t cost = 0;
  std::int64_t ready_year = 0;
  std::int64_t upkeep = 0;
  std::optional<std::int64_t> capacity;
  FacilityEffect effect;
  std::optional<std::int64_t> new_fans;
  std::optional<std::int64_t> gain;
  std::optional<std::int64_t> payback_seasons;
};

struct FacilityRenovation {
  std::int64_t cost = 0;
  std::int64_t ready_year = 0;
};

struct FacilityView {
  engine::FacilityKind kind = engine::FacilityKind::stadium;
  std::int64_t level = 0;
  std::int64_t opened_year = 0;
  engine::FacilityCondition condition = engine::FacilityCondition::new_;
  std::int64_t effective = 0;
  std::optional<std::int64_t> capacity;
  std::int64_t upkeep = 0;
  FacilityEffect effect;
  std::optional<std::int64_t> earned;
  std::optional<FacilityPayback> payback;
  std::optional<std::pair<std::int64_t, std::int64_t>> building;  // [level it will have, ready year]
  bool renovating = false;
  std::optional<std::int64_t> decay_year;
  std::optional<FacilityNext> next;
  std::optional<FacilityRenovation> renovation;
};

// An unfinished project, as stored.
struct OpenProject {
  std::string kind;
  std::int64_t to_level = 0;
  std::int64_t ready_year = 0;
  bool renovation = false;
};

// A finished build, as stored.
struct FinishedBuild {
  std::string kind;
  std::int64_t to_level = 0;
  std::int64_t cost = 0;
  std::int64_t ready_year = 0;
};

std::vector<OpenProject> load_open_projects(SQLite::Database& db, std::int64_t program_id);
std::vector<FinishedBuild> load_finished_builds(SQLite::Database& db, std::int64_t program_id);

// `history` oldest first; `gate` from the latest books when they count a home game.
std::vector<FacilityView> facility_rows_view(std::span<const engine::FacilityRow> rows,
                                             std::span<const OpenProject> open,
                                             std::span<const FinishedBuild> finished,
                                             std::span<const BudgetRow> history, std::int64_t year,
                                             const std::optional<engine::GateFigures>& gate);

boost::json::array serialize_facilities(std::span<const FacilityView> facilities);

}  // namespace hm::app
