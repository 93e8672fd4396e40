// The user's report for a span of regular-season weeks: results, standing, odds and pace,
// the week's players, the conference race, notes around the league and the next games.
#pragma once

#include <cstdint>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

class KeptProjections;

// The odds are projected through `kept` when given.
boost::json::object season_week_report(SQLite::Database& db, std::int32_t from_week, std::int32_t to_week,
                                       KeptProjections* kept = nullptr);

}  // namespace hm::app
