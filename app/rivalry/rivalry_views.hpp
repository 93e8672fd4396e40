// A program's rivals with their head-to-head records, and one rivalry year by year.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

struct RivalRow {
  std::int64_t rival = 0;
  std::int64_t since = 0;
  double heat = 0.0;
};

// The program's rivalries, hottest first.
std::vector<RivalRow> load_rivals(SQLite::Database& db, std::int64_t program);

// `rivals`: one summary per rivalry of the program, hottest first.
boost::json::value rivals_view(SQLite::Database& db, std::int64_t program);

// `rivalry_series`: the summary, seasons newest first and postseason meetings; null when
// the two are not rivals.
boost::json::value rivalry_series_view(SQLite::Database& db, std::int64_t program, std::int64_t rival);

}  // namespace hm::app
