// Each closed year's leader of the record-book statistics.
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/profile/award_backfill_steps.hpp"
#include "engine/stats/record_book_stats.hpp"

namespace hm::app {

void record_season_bests(SQLite::Database& db, std::int64_t year) {
  for (const engine::RecordBookStat& stat : engine::record_book_stats) {
    const std::string key(stat.key);
    // The key is a column name from the fixed list, never text from outside.
    SQLite::Statement best(db,
                           "INSERT OR REPLACE INTO season_bests (year, stat, player_id, program_id, "
                           "value) SELECT year, ?2, player_id, program_id, " + key +
                               " FROM player_seasons WHERE year = ?1 AND " + key + " > 0 ORDER BY " +
                               key + " DESC, player_id LIMIT 1");
    best.bind(1, year);
    best.bind(2, key);
    best.exec();
  }
}

}  // namespace hm::app
