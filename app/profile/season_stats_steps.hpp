// The awards and statistics area's steps of the season close. Each runs inside the phase
// change's transaction.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

// Season totals per player from the year's box lines, league totals and value statistics.
void roll_up_player_seasons(SQLite::Database& db, std::int64_t year);
// The year's awards and finalists, chosen anew.
void choose_season_awards(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
