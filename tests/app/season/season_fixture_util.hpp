// Small helpers over a league save for the season tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::test {

// Stores regular-season games and reads single numbers back through the caller's connection.
// Without runs, both score columns stay NULL, which is how an unplayed game is told apart.
inline std::int64_t insert_game(SQLite::Database& db, std::int32_t day, std::int64_t home,
                                std::int64_t away, std::optional<std::pair<int, int>> runs = std::nullopt,
                                bool conference = false, std::int64_t year = 2027) {
  SQLite::Statement st(db,
                       "INSERT INTO games (year, day, stage, conference, home_id, away_id, "
                       "home_runs, away_runs) VALUES (?1, ?2, 'regular', ?3, ?4, ?5, ?6, ?7)");
  st.bind(1, year);
  st.bind(2, day);
  st.bind(3, conference ? 1 : 0);
  st.bind(4, home);
  st.bind(5, away);
  if (runs) {
    st.bind(6, runs->first);
    st.bind(7, runs->second);
  }
  st.exec();
  return db.getLastInsertRowid();
}

// Returns the first column of the first row, so the query need not be a COUNT; a query without
// rows throws.
inline std::int64_t count(SQLite::Database& db, const std::string& sql) {
  return db.execAndGet(sql).getInt64();
}

}  // namespace hm::test
