// Settings that let one long run of the day runner write its box lines near SQLite's own
// speed: a page cache that holds the whole run, and, for a run that adds more lines than
// the tables hold, the two player indexes of the line tables built once at the end
// instead of row by row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::app {

// Holds the connection's page cache at 64 MiB and its statement journals in memory for its
// lifetime, then sets both back. Made before the run's transaction begins.
class RunPageCache {
 public:
  explicit RunPageCache(SQLite::Database& db);
  ~RunPageCache();
  RunPageCache(const RunPageCache&) = delete;
  RunPageCache& operator=(const RunPageCache&) = delete;

 private:
  SQLite::Database& db_;
  std::int64_t before_;
  std::int64_t temp_store_before_ = 0;
};

// Inside the run's transaction: drops the player indexes of batting_lines and
// pitching_lines when `games` unplayed games will add more box lines than the tables hold
// (the whole regular season, say), and builds them again, exactly as the schema defines
// them, when rebuild() is called before the commit. A run that throws rolls the drop back
// with everything else. A one-day run keeps the indexes and pays nothing.
class LineIndexes {
 public:
  LineIndexes(SQLite::Database& db, std::int64_t games);
  // The same before the lines of `games` stored games are deleted: dropped when those lines
  // are most of what the tables hold (a season's prune), kept otherwise.
  static LineIndexes before_removal(SQLite::Database& db, std::int64_t games);
  void rebuild();
  bool dropped() const { return !dropped_.empty(); }

 private:
  struct Drop {
    bool drop;
  };
  LineIndexes(SQLite::Database& db, Drop decided);
  void drop();

  SQLite::Database& db_;
  std::vector<std::string> dropped_;  // the CREATE statements of the dropped indexes
};

// The unplayed games of the year through last_day.
std::int64_t unplayed_games_through(SQLite::Database& db, std::int64_t year, std::int32_t last_day);

}  // namespace hm::app
