/*
 * Rebuilds rivalry heat by running the seasons in year order through one running table, then
 * saving the final table. The order matters because each season adds to what the earlier ones
 * left. Once heat is stored, later calls return at the first check.
 */
#include "app/rivalry/backfill_rivalries.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/rivalry/rivalry_store.hpp"
#include "app/saves/year_lists.hpp"

namespace hm::app {

void backfill_rivalries(SQLite::Database& db) {
  if (query_exists(db, "SELECT EXISTS (SELECT 1 FROM rivalry_heat)")) return;
  const std::optional<std::int64_t> base = first_season_year(db);
  if (!base) return;
  // Read before the loop, because rebuilding writes rivalries and would change the answer after
  // the first year.
  const bool had_rivalries = query_exists(db, "SELECT EXISTS (SELECT 1 FROM rivalries)");
  const std::vector<std::int64_t> years = query_years(db, "SELECT DISTINCT year FROM seasons ORDER BY year");
  Transaction tx(db);
  engine::Running running;
  const auto base_year = static_cast<std::int32_t>(*base);
  for (std::int64_t year : years) {
    SeasonMeetings season = rivalry_heat_for_season(db, year);
    const auto y = static_cast<std::int32_t>(year);
    engine::rivalry_heat_pairs(running, base_year, y, std::move(season.games), std::move(season.top_two));
    // A save with a single season gets its heat but no rebuilt rivalries.
    if (!had_rivalries && years.size() >= 2) {
      rebuild_rivalries(db, year, engine::pick_rivalries(engine::rivalry_weights(running, base_year, y)));
    }
  }
  // Every pair in the table is listed, so the save covers them all and not just the last season's.
  std::vector<engine::ProgramPair> pairs;
  pairs.reserve(running.size());
  for (const auto& [pair, entry] : running) pairs.push_back(pair);
  save_rivalry_heat(db, running, pairs);
  tx.commit();
}

}  // namespace hm::app
