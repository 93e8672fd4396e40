// Each closed year's leader of the record-book statistics.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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

namespace {

// Each statistic's leader so far: the highest value above zero; a tie goes to the row seen
// first, so rows come by player id, then program id.
class Bests {
 public:
  template <class Value>
  void add(std::int64_t player, std::int64_t program, Value value) {
    for (std::size_t i = 0; i < kStats; ++i) {
      const std::int64_t v = value(i);
      if (v <= 0 || (bests_[i] && v <= bests_[i]->value)) continue;
      bests_[i] = Best{player, program, v};
    }
  }

  void store(SQLite::Database& db, std::int64_t year) const {
    SQLite::Statement store(db,
                            "INSERT OR REPLACE INTO season_bests (year, stat, player_id, program_id, value) "
                            "VALUES (?1, ?2, ?3, ?4, ?5)");
    for (std::size_t i = 0; i < kStats; ++i) {
      if (!bests_[i]) continue;
      store.bind(1, year);
      store.bind(2, std::string(engine::record_book_stats[i].key));
      store.bind(3, bests_[i]->player_id);
      store.bind(4, bests_[i]->program_id);
      store.bind(5, bests_[i]->value);
      store.exec();
      store.reset();
    }
  }

 private:
  std::array<std::optional<Best>, kStats> bests_;
};

}  // namespace

// One read of the year's lines for every statistic.
void record_season_bests(SQLite::Database& db, std::int64_t year) {
  Bests bests;
  SQLite::Statement lines(db, year_lines_sql());
  lines.bind(1, year);
  while (lines.executeStep()) {
    bests.add(column_i64(lines, 0), column_i64(lines, 1),
              [&](std::size_t i) { return column_i64(lines, static_cast<int>(i) + 2); });
  }
  bests.store(db, year);
}

void record_season_bests(SQLite::Database& db, std::int64_t year, const std::vector<SeasonBestValues>& rows) {
  Bests bests;
  for (const SeasonBestValues& r : rows) {
    bests.add(r.player_id, r.program_id, [&](std::size_t i) { return r.values[i]; });
  }
  bests.store(db, year);
}

}  // namespace hm::app
