/*
 * Builds won-lost records and a two-sided game list from a year's scored games.
 * load_season_results reads them by id and passes each to add_played_game, which updates both
 * teams. The list therefore keeps the query's order, and record_of looks up single programs
 * afterwards.
 */
#include "app/games/season_results.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"

namespace hm::app {

namespace {

void count(ProgramRecord& r, bool won, bool conference) {
  (won ? r.w : r.l) += 1;
  if (conference) (won ? r.conf_w : r.conf_l) += 1;
}

}  // namespace

SeasonResults load_season_results(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db,
                       "SELECT home_id, away_id, home_runs, away_runs, conference FROM games "
                       "WHERE year = ?1 AND home_runs IS NOT NULL ORDER BY id");
  st.bind(1, year);
  SeasonResults out;
  while (st.executeStep()) {
    const std::int64_t home = column_i64(st, 0);
    const std::int64_t away = column_i64(st, 1);
    const bool home_won = column_i64(st, 2) > column_i64(st, 3);
    add_played_game(out, home, away, home_won, season_columns::flag(st, 4));
  }
  return out;
}

// Home 5 beating away 9 appends {5, 9, true, true} and {9, 5, false, false}; operator[] starts an
// unseen program at four zeros.
void add_played_game(SeasonResults& results, std::int64_t home, std::int64_t away,
                     bool home_won, bool conference) {
  count(results.records[home], home_won, conference);
  results.games.push_back({home, away, home_won, true});
  count(results.records[away], !home_won, conference);
  results.games.push_back({away, home, !home_won, false});
}

ProgramRecord record_of(const SeasonResults& results, std::int64_t program_id) {
  auto it = results.records.find(program_id);
  return it == results.records.end() ? ProgramRecord{} : it->second;
}

}  // namespace hm::app
