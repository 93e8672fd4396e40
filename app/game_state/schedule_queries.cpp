/*
 * Small reads of the games and live_games tables, shared by the code that asks what is played
 * next. A game counts as unplayed while its home_runs is null.
 */
#include "app/game_state/schedule_queries.hpp"

#include <SQLiteCpp/Statement.h>

#include "app/save/column_values.hpp"

namespace hm::app {

std::optional<std::int32_t> next_unplayed_day(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db, "SELECT MIN(day) FROM games WHERE year = ?1 AND home_runs IS NULL");
  st.bind(1, year);
  st.executeStep();  // an aggregate always answers one row
  // MIN over no rows is null, which becomes nothing here.
  return season_columns::optional_i32(st, 0);
}

std::optional<std::int64_t> load_live_game_ids(SQLite::Database& db) {
  SQLite::Statement st(db, "SELECT game_id FROM live_games");
  if (!st.executeStep()) return std::nullopt;
  return column_i64(st, 0);
}

// The filter is pasted into the SQL as it stands; values go in only through the parameters. Give
// p2 exactly when the filter uses ?2: binding a parameter the SQL lacks throws, and one left
// unbound is null and equals nothing.
std::optional<ScheduledGame> query_games(SQLite::Database& db, std::string_view filter,
                                         std::int64_t p1, std::optional<std::int64_t> p2) {
  std::string sql = "SELECT id, stage, home_id, away_id, day, managed FROM games WHERE ";
  sql += filter;
  SQLite::Statement st(db, sql);
  st.bind(1, p1);
  if (p2) st.bind(2, *p2);
  if (!st.executeStep()) return std::nullopt;
  return ScheduledGame{column_i64(st, 0), column_text(st, 1), column_i64(st, 2),
                       column_i64(st, 3), season_columns::i32(st, 4), season_columns::flag(st, 5)};
}

}  // namespace hm::app
