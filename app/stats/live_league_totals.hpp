// The league totals of a season still being played, summed from its box lines. The sums of
// the last call are kept for the next one while the box lines cannot have changed, so the
// views that value every player of a team (the game view on every step, the lineup view)
// do not sum the whole season again each time.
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

// sum_live_league_totals, or the same sums kept from an earlier call on this connection
// while its box-line stamp (app/db/write_watch.hpp) is unchanged.
engine::LeagueTotals live_league_totals(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
