// Each closed year's leader of the record-book statistics.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/profile/award_backfill_steps.hpp"
#include "app/save/columns.hpp"
#include "engine/stats/record_book_stats.hpp"

namespace hm::app {

namespace {

constexpr std::size_t kStats = engine::record_book_stats.size();

struct Best {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int64_t value = 0;
};

// The keys are column names from the fixed list, never text from outside.
std::string year_lines_sql() {
  std::string sql = "SELECT player_id, program_id";
  for (const engine::RecordBookStat& stat : engine::record_book_stats) sql += ", " + std::string(stat.key);
  return sql + " FROM player_seasons WHERE year = ?1 ORDER BY player_id, program_id";
}

}  // namespace

// One read of the year's lines for every statistic. The leader is the highest value above
// zero; a tie goes to the lower player id, then to the lower program id.
void record_season_bests(SQLite::Database& db, std::int64_t year) {
  std::array<std::optional<Best>, kStats> bests;
  SQLite::Statement lines(db, year_lines_sql());
  lines.bind(1, year);
  while (lines.executeStep()) {
    const std::int64_t player = column_i64(lines, 0);
    const std::int64_t program = column_i64(lines, 1);
    for (std::size_t i = 0; i < kStats; ++i) {
      const std::int64_t value = column_i64(lines, static_cast<int>(i) + 2);
      if (value <= 0 || (bests[i] && value <= bests[i]->value)) continue;
      bests[i] = Best{player, program, value};
    }
  }
  SQLite::Statement store(db,
                          "INSERT OR REPLACE INTO season_bests (year, stat, player_id, program_id, value) "
                          "VALUES (?1, ?2, ?3, ?4, ?5)");
  for (std::size_t i = 0; i < kStats; ++i) {
    if (!bests[i]) continue;
    store.bind(1, year);
    store.bind(2, std::string(engine::record_book_stats[i].key));
    store.bind(3, bests[i]->player_id);
    store.bind(4, bests[i]->program_id);
    store.bind(5, bests[i]->value);
    store.exec();
    store.reset();
  }
}

}  // namespace hm::app
