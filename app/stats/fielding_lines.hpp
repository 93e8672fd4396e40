// Players' fielding lines, valued against the league at each position and year: closed
// years from player_fielding, the live current year from the sums the box-line triggers keep.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "app/stats/league_totals.hpp"
#include "engine/stats/season_lines.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

struct ByPlayer {
  std::int64_t player_id = 0;
};
struct ByProgramYear {
  std::int64_t program_id = 0;
  std::int64_t year = 0;
};
struct ByYear {
  std::int64_t year = 0;
};
struct ByPlayerYear {
  std::int64_t player_id = 0;
  std::int64_t year = 0;
};
struct AllFielding {};
using FieldingFilter = std::variant<ByPlayer, ByProgramYear, ByYear, AllFielding, ByPlayerYear>;

// player id to his lines: stored ones by year, games (most first) and position text, then
// the live year's by games and position text.
using FieldingLineMap = std::map<std::int64_t, std::vector<engine::FieldingLine>>;

// The queries of one kind of filter, prepared once and run for any number of filters of
// that kind (the award entries read one player after another). Whether the current year is
// live is asked once, when the reader is made.
class FieldingLinesReader {
 public:
  FieldingLinesReader(SQLite::Database& db, const FieldingFilter& kind, std::int64_t current_year);
  ~FieldingLinesReader();
  FieldingLineMap load(const FieldingFilter& filter, const LeagueContexts& contexts);

 private:
  std::int64_t current_year_;
  bool live_open_;  // the current year is not closed yet
  std::unique_ptr<SQLite::Statement> stored_;
  std::unique_ptr<SQLite::Statement> live_;
};

FieldingLineMap load_fielding_lines(SQLite::Database& db, const FieldingFilter& filter,
                                    std::int64_t current_year, const LeagueContexts& contexts);

// The line of a row, its runs valued against the year's league when there is one.
engine::FieldingLine fielding_line(const FieldingRow& row, const engine::LeagueContext* context);

}  // namespace hm::app
