#include "app/lineup/workload.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/game_state/column_values.hpp"
#include "app/save/columns.hpp"

namespace hm::app {

engine::PitchLogs load_pitch_log(SQLite::Database& db, std::int64_t year, std::int32_t first_day) {
  SQLite::Statement st(db,
                       "SELECT l.player_id, g.day, l.pitches FROM pitching_lines l "
                       "JOIN games g ON g.id = l.game_id WHERE g.year = ?1 AND g.day >= ?2 AND "
                       "g.home_runs IS NOT NULL ORDER BY g.day, g.id, l.seq");
  st.bind(1, year);
  st.bind(2, first_day);
  engine::PitchLogs logs;
  while (st.executeStep()) {
    logs[column_i64(st, 0)].push_back({season_columns::i32(st, 1), season_columns::u32(st, 2)});
  }
  return logs;
}

engine::AppearanceLists load_appearances(SQLite::Database& db, std::int64_t year,
                                         std::int32_t first_day) {
  SQLite::Statement st(db,
                       "SELECT l.player_id, g.day, l.position, l.entered IS NULL, g.id, "
                       "(SELECT seed FROM game WHERE id = 1) FROM batting_lines l "
                       "JOIN games g ON g.id = l.game_id WHERE g.year = ?1 AND g.day >= ?2 AND "
                       "g.home_runs IS NOT NULL ORDER BY g.day, g.id, l.slot");
  st.bind(1, year);
  st.bind(2, first_day);
  engine::AppearanceLists lists;
  while (st.executeStep()) {
    const std::int64_t player = column_i64(st, 0);
    const std::optional<engine::Position> position = engine::parse_position(column_text(st, 2));
    lists[player].push_back(engine::appearance_load(
        season_columns::i32(st, 1), position, season_columns::flag(st, 3),
        static_cast<std::uint64_t>(column_i64(st, 5)), column_i64(st, 4), player));
  }
  return lists;
}

}  // namespace hm::app
