/*
 * Works out the growth multipliers and the training allowance of a program from the save. The two
 * reader classes keep their statements prepared and are called program by program, while the free
 * functions build a reader for a single call. In the factors, money and staff give one base, which
 * the indoor level scales for hitters and the dev_center level for pitchers. The staff rating is
 * passed in by the caller, who can take it from a TrainingAllowance.
 */
#include "app/training/development_factors.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/facility_rows.hpp"
#include "app/budget/latest_program_budget.hpp"
#include "app/save/columns.hpp"
#include "engine/development/development_factors.hpp"
#include "engine/top_four_average.hpp"

namespace hm::app {

std::int64_t load_game_year(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT year FROM game WHERE id = 1");
  if (!q.executeStep()) throw SQLite::Exception(kNoRowsText);
  return column_i64(q, 0);
}

TrainingAllowanceReader::TrainingAllowanceReader(SQLite::Database& db)
    : query_(std::make_unique<SQLite::Statement>(db, "SELECT development FROM coaches WHERE program_id = ?1")) {}

// Defined here because the header only forward-declares SQLite::Statement, and unique_ptr needs
// the complete type to delete it.
TrainingAllowanceReader::~TrainingAllowanceReader() = default;

TrainingAllowance TrainingAllowanceReader::read(std::int64_t program_id) {
  // SQLite refuses new bindings on a statement that has been stepped and not reset, so the reset
  // must come before the bind. The ratings of the previous program are cleared too, or they would
  // mix into this one.
  query_->reset();
  query_->bind(1, program_id);
  ratings_.clear();
  while (query_->executeStep()) ratings_.push_back(static_cast<std::int32_t>(column_i64(*query_, 0)));
  // Rating and picks come from the same list, which is empty for a program without coaches.
  return {engine::top_four_average(ratings_), engine::training_picks(ratings_)};
}

TrainingAllowance training_allowance(SQLite::Database& db, std::int64_t program_id) {
  return TrainingAllowanceReader(db).read(program_id);
}

DevelopmentFactorsReader::DevelopmentFactorsReader(SQLite::Database& db, std::int64_t year)
    : year_(year),
      facilities_(std::make_unique<FacilityRowsReader>(db)),
      budgets_(std::make_unique<ProgramBudgetReader>(db)) {}

// Out of line for the same reason: both reader types are incomplete in the header.
DevelopmentFactorsReader::~DevelopmentFactorsReader() = default;

DevelopmentFactors DevelopmentFactorsReader::read(std::int64_t program_id, std::int32_t staff_rating) {
  const FacilityRows facilities = facilities_->read(program_id, year_);
  const ProgramBudget budget = budgets_->read(program_id);

  DevelopmentFactors f;
  f.budget = budget.development;
  f.staff_rating = staff_rating;
  const double base = engine::staff_money_multiplier(engine::money_rating(budget.development), staff_rating);
  const auto effective = [&](engine::FacilityKind kind) {
    // The enum value is the index, so the order of FacilityKind must match the order of the rows.
    const engine::FacilityRow& row = facilities[static_cast<std::size_t>(kind)];
    return engine::effective_facility_level(row.level, row.age);
  };
  const std::int32_t indoor = effective(engine::FacilityKind::indoor);
  const std::int32_t dev_center = effective(engine::FacilityKind::dev_center);
  f.indoor_level = static_cast<std::uint8_t>(indoor);
  f.dev_center_level = static_cast<std::uint8_t>(dev_center);
  // With a base of 1.1, for instance, an indoor factor of 1.2 gives hitters 1.32, while pitchers
  // depend on dev_center alone.
  f.hitter_multiplier = base * engine::facility_factor(indoor);
  f.pitcher_multiplier = base * engine::facility_factor(dev_center);
  return f;
}

DevelopmentFactors program_development_factors(SQLite::Database& db, std::int64_t program_id,
                                               std::int32_t staff_rating) {
  return DevelopmentFactorsReader(db, load_game_year(db)).read(program_id, staff_rating);
}

}  // namespace hm::app
