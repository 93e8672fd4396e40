// The awards and statistics area's steps of the season close. Each runs inside the phase
// change's transaction.
#pragma once

#include <cstdint>

#include "app/stats/fielding_lines.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Season totals per player from the year's box lines, league totals and value statistics.
// Returns the year's fielding lines the values were made from, for the award step.
FieldingLineMap roll_up_player_seasons(SQLite::Database& db, std::int64_t year);
// The year's awards and finalists, chosen anew.
void choose_season_awards(SQLite::Database& db, std::int64_t year);
// The same with the year's fielding lines as roll_up_player_seasons returned them, when
// nothing has changed the year's lines since.
void choose_season_awards(SQLite::Database& db, std::int64_t year, const FieldingLineMap& fielding);

}  // namespace hm::app
