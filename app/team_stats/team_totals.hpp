// Every program's season sums of one year: from the sums kept of its box lines while the year
// is live, from the rolled-up season tables once it has closed, since the next preseason prunes
// the box lines of every game the user's program did not play.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/team_stats/team_stat_columns.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

using TeamTotalsMap = std::unordered_map<std::int64_t, engine::TeamTotals>;

// Every stage counts. A program that only pitched has games 0.
TeamTotalsMap team_totals(SQLite::Database& db, std::int64_t year);

// The year's sums from its box lines themselves, as the kept sums must always equal.
TeamTotalsMap box_line_totals(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
