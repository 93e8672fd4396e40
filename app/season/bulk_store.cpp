#include "app/season/bulk_store.hpp"

#include <array>
#include <string_view>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/save/columns.hpp"

namespace hm::app {

namespace {

// Negative: a size in KiB.
constexpr std::int64_t kRunCacheKiB = -65536;
constexpr std::int64_t kTempStoreMemory = 2;

// Below this many games a run's own index upkeep costs less than a rebuild.
constexpr std::int64_t kBulkGames = 1000;
// Batting lines a game adds, both sides, a little under the usual count.
constexpr std::int64_t kLinesPerGame = 24;

struct LineIndex {
  std::string_view name;
  std::string_view create;  // as the schema creates it
};

constexpr std::array<LineIndex, 2> kLineIndexes = {{
    {"batting_lines_player", "CREATE INDEX batting_lines_player ON batting_lines (player_id)"},
    {"pitching_lines_player", "CREATE INDEX pitching_lines_player ON pitching_lines (player_id)"},
}};

std::int64_t count_rows(SQLite::Database& db, const char* sql) {
  SQLite::Statement st(db, sql);
  st.executeStep();
  return column_i64(st, 0);
}

}  // namespace

RunPageCache::RunPageCache(SQLite::Database& db) : db_(db) {
  SQLite::Statement st(db, "PRAGMA cache_size");
  st.executeStep();
  before_ = column_i64(st, 0);
  st.reset();
  set_pragma(db, "cache_size", std::to_string(kRunCacheKiB));
  SQLite::Statement temp(db, "PRAGMA temp_store");
  temp.executeStep();
  temp_store_before_ = column_i64(temp, 0);
  temp.reset();
  // A statement that adds many rows copies each page it first changes to its statement
  // journal; in memory that costs a copy instead of a temporary file's writes. Taken when
  // the write transaction begins, so only before it.
  if (temp_store_before_ != kTempStoreMemory) db.exec("PRAGMA temp_store = MEMORY");
}

RunPageCache::~RunPageCache() {
  try {
    set_pragma(db_, "cache_size", std::to_string(before_));
    if (temp_store_before_ != kTempStoreMemory) {
      db_.exec("PRAGMA temp_store = " + std::to_string(temp_store_before_));
    }
  } catch (...) {
    // The cache size is a matter of speed only; the run's outcome stands.
  }
}

std::int64_t unplayed_games_through(SQLite::Database& db, std::int64_t year, std::int32_t last_day) {
  SQLite::Statement st(db, "SELECT COUNT(*) FROM games WHERE year = ?1 AND home_runs IS NULL AND day <= ?2");
  st.bind(1, year);
  st.bind(2, last_day);
  st.executeStep();
  return column_i64(st, 0);
}

LineIndexes::LineIndexes(SQLite::Database& db, Drop decided) : db_(db) {
  if (decided.drop) drop();
}

LineIndexes::LineIndexes(SQLite::Database& db, std::int64_t games)
    : LineIndexes(db, Drop{games >= kBulkGames &&
                               games * kLinesPerGame > count_rows(db, "SELECT COUNT(*) FROM batting_lines")}) {}

LineIndexes LineIndexes::before_removal(SQLite::Database& db, std::int64_t games) {
  return LineIndexes(db, Drop{games >= kBulkGames &&
                                  2 * games * kLinesPerGame > count_rows(db, "SELECT COUNT(*) FROM batting_lines")});
}

void LineIndexes::drop() {
  SQLite::Statement schema(db_, "SELECT sql FROM sqlite_schema WHERE type = 'index' AND name = ?1");
  for (const LineIndex& index : kLineIndexes) {
    schema.reset();
    schema.bind(1, std::string(index.name));
    // Only an index the schema made is dropped, so the rebuild gives back what was there.
    if (!schema.executeStep() || schema.getColumn(0).getString() != index.create) continue;
    schema.reset();
    db_.exec("DROP INDEX " + std::string(index.name));
    dropped_.emplace_back(index.create);
  }
}

void LineIndexes::rebuild() {
  for (const std::string& create : dropped_) db_.exec(create);
  dropped_.clear();
}

}  // namespace hm::app
