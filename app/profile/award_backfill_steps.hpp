// The awards area's work on closed seasons of saves from before an award existed. Each
// runs inside the caller's transaction.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/stats/fielding_lines.hpp"
#include "engine/stats/record_book_stats.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// The year's finalists from its award candidates (the year's finalist rows replaced).
void choose_year_award_finalists(SQLite::Database& db, std::int64_t year);
// Only the year's gold glove and silver slugger teams, inserted; nothing is deleted.
void choose_year_glove_and_slugger(SQLite::Database& db, std::int64_t year);
// The year's league totals and every player-season's WAR. Returns the year's fielding lines
// it valued them with, as load_fielding_lines reads them against the year's league.
FieldingLineMap league_totals_and_war(SQLite::Database& db, std::int64_t year);
// The year's leader of each record-book statistic, written with INSERT OR REPLACE.
void record_season_bests(SQLite::Database& db, std::int64_t year);

// One player_seasons row's record-book statistics, in engine::record_book_stats order.
struct SeasonBestValues {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::array<std::int64_t, engine::record_book_stats.size()> values{};
};

// The same from the year's rows in hand, given by player id, then program id.
void record_season_bests(SQLite::Database& db, std::int64_t year, const std::vector<SeasonBestValues>& rows);

}  // namespace hm::app
