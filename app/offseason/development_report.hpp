// How a program's players grew in the current year's offseason, with the breakdown of
// the user's players' growth and the program's development environment.
#pragma once

#include <cstdint>
#include <string_view>

#include <boost/json/fwd.hpp>

#include "engine/grade.hpp"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

// One player's stored growth factors of the year.
struct GrowthFactorRow {
  std::int32_t staff = 0;
  std::int64_t budget = 0;
  std::int64_t facility = 0;
  double share = 0.0;
  double roll = 1.0;
  double ceiling = 0.0;
};

// Overall points each factor added, and the factors themselves.
struct DevelopmentBreakdown {
  double grade = 0, staff = 0, budget = 0, facility = 0, play = 0, roll = 0, ceiling = 0;
  double gain = 0;  // the seven added in that order: the realised change before rounding
  double staff_factor = 1, budget_factor = 1, facility_factor = 1, play_factor = 1;
};

DevelopmentBreakdown grade_development(const GrowthFactorRow& factors, engine::Grade potential);

// One row of the program statement: a pitcher flag, the staff rating, the budget and the
// facility level.
struct ProgramFactorRow {
  bool pitcher = false;
  std::int32_t staff = 0;
  std::int64_t budget = 0;
  std::uint8_t facility = 0;
};
ProgramFactorRow read_growth_factor_row(SQLite::Statement& row);

// {"level", "multiplier"} under `key`.
void serialize_facility_effect(boost::json::object& out, std::string_view key, std::uint8_t level);

// The reply of development_report for a program and the game row's year.
boost::json::object development_report(SQLite::Database& db, std::int64_t program_id);

}  // namespace hm::app
