// A program's development environment (growth multipliers from staff, money and
// facilities) and its preseason training allowance. Both only read the save.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/position.hpp"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

class FacilityRowsReader;
class ProgramBudgetReader;

struct DevelopmentFactors {
  double hitter_multiplier = 1.0;   // staff-and-money multiplier x indoor factor
  double pitcher_multiplier = 1.0;  // staff-and-money multiplier x dev_center factor
  std::int64_t budget = 0;          // development dollars of the latest books, as stored
  std::int32_t staff_rating = 0;    // as passed in
  std::uint8_t indoor_level = 0;    // effective levels
  std::uint8_t dev_center_level = 0;

  // (hitter, pitcher): index 1 for pitchers.
  std::pair<double, double> multipliers() const { return {hitter_multiplier, pitcher_multiplier}; }
  double multiplier(engine::Position p) const {
    return engine::is_pitcher_position(p) ? pitcher_multiplier : hitter_multiplier;
  }
  std::uint8_t facility_level(engine::Position p) const {
    return engine::is_pitcher_position(p) ? dev_center_level : indoor_level;
  }
};

struct TrainingAllowance {
  std::int32_t staff_rating = 20;  // top four development ratings of the staff, 20..80
  std::int32_t picks = 0;
};

// "SELECT year FROM game WHERE id = 1"; no row is a database error.
std::int64_t load_game_year(SQLite::Database& db);

TrainingAllowance training_allowance(SQLite::Database& db, std::int64_t program_id);

// The same for many programs through one prepared statement.
class TrainingAllowanceReader {
 public:
  explicit TrainingAllowanceReader(SQLite::Database& db);
  ~TrainingAllowanceReader();
  TrainingAllowance read(std::int64_t program_id);

 private:
  std::unique_ptr<SQLite::Statement> query_;
  std::vector<std::int32_t> ratings_;
};

// The factors of one program for the current year.
DevelopmentFactors program_development_factors(SQLite::Database& db, std::int64_t program_id,
                                               std::int32_t staff_rating);

// The same for many programs of one year, each statement prepared once.
class DevelopmentFactorsReader {
 public:
  DevelopmentFactorsReader(SQLite::Database& db, std::int64_t year);
  ~DevelopmentFactorsReader();
  DevelopmentFactors read(std::int64_t program_id, std::int32_t staff_rating);

 private:
  std::int64_t year_;
  std::unique_ptr<FacilityRowsReader> facilities_;
  std::unique_ptr<ProgramBudgetReader> budgets_;
};

}  // namespace hm::app
