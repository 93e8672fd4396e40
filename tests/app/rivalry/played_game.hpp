// A played game written straight into `games`, with its day and an optional linescore.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::test {

inline void add_played_game(SQLite::Database& db, std::int64_t year, int day, const std::string& stage,
                            std::int64_t home, std::int64_t away, int hr, int ar,
                            std::optional<std::string> linescore = std::nullopt) {
  SQLite::Statement st(db,
                       "INSERT INTO games (year, day, stage, home_id, away_id, home_runs, away_runs, linescore) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  st.bind(1, year);
  st.bind(2, day);
  st.bind(3, stage);
  st.bind(4, home);
  st.bind(5, away);
  st.bind(6, hr);
  st.bind(7, ar);
  if (linescore) st.bind(8, *linescore);
  st.exec();
}

}  // namespace hm::test
