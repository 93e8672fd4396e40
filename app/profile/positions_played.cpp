/*
 * Counts a player's games at each position and his pitching outings in one season, then hands both
 * to the engine, which picks the position he is playing.
 */
#include "app/profile/positions_played.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/save/stored_texts.hpp"
#include "engine/stats/playing_position.hpp"

namespace hm::app {

std::optional<engine::Position> load_positions_played(SQLite::Database& db, std::int64_t player_id,
                                                      engine::Position listed, std::int64_t year) {
  engine::PositionsPlayed played;
  // Grouping gives one row per position. Ten games at one position and three at another make two
  // entries, 10 and 3.
  SQLite::Statement games(db,
                          "SELECT b.position, COUNT(*) FROM batting_lines b "
                          "JOIN games g ON g.id = b.game_id WHERE g.year = ?1 AND b.player_id = ?2 "
                          "AND b.position != '' GROUP BY b.position");
  games.bind(1, year);
  games.bind(2, player_id);
  while (games.executeStep()) {
    played.games.emplace_back(stored_position(column_text(games, 0)), season_columns::u32(games, 1));
  }
  // The comparison is 1 for a line with seq 0 and 0 otherwise, so the sum counts starts. With no
  // lines SUM is NULL, which COALESCE turns into 0.
  SQLite::Statement pitching(db,
                             "SELECT COUNT(*), COALESCE(SUM(l.seq = 0), 0) FROM pitching_lines l "
                             "JOIN games g ON g.id = l.game_id WHERE g.year = ?1 AND l.player_id = ?2");
  pitching.bind(1, year);
  pitching.bind(2, player_id);
  if (pitching.executeStep()) {
    played.appearances = season_columns::u32(pitching, 0);
    played.starts = season_columns::u32(pitching, 1);
  }
  return engine::playing_position(listed, played);
}

}  // namespace hm::app
