// A player's overall rating season by season, from his development rows.
#pragma once

#include <cstdint>
#include <vector>

#include <boost/json/array.hpp>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

// One offseason's change of overall rating: its year, the overall before and after.
struct OvrChange {
  std::int64_t year = 0;
  std::int32_t before = 0;
  std::int32_t after = 0;
};

// Columns 0 to 2; a missing column or another type is a database error.
OvrChange read_ovr_change_row(SQLite::Statement& row);

struct OvrPoint {
  std::int64_t year = 0;
  std::int32_t ovr = 0;
};

// The first row's year with its overall before, then each row's year + 1 with its overall
// after; a gap between rows stays a gap. Empty for a player never developed (or none at all).
std::vector<OvrPoint> load_ovr_history(SQLite::Database& db, std::int64_t player_id);

// [{"year", "ovr"}, ...]
boost::json::array serialize_ovr_history(const std::vector<OvrPoint>& points);

}  // namespace hm::app
