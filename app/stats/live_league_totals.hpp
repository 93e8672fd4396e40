// The league totals of a season still being played: the sums that the box-line triggers keep,
// or summed from the box lines themselves.
#pragma once

#include <cstdint>

#include "engine/stats/league_context.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Every batting and pitching line of the year's games: batting and pitching counts, and
// the fielding at each position played (lines without a position left out), by position
// code text. An unknown position text is the damaged-save error.
engine::LeagueTotals sum_live_league_totals(SQLite::Database& db, std::int64_t year);

// The same totals as sum_live_league_totals, read from the kept sums.
engine::LeagueTotals live_league_totals(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
