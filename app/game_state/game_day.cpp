/*
 * Finds the game the user has to manage now, by asking first for a game under way and then for the
 * user's next unplayed one.
 */
#include "app/game_state/game_day.hpp"

#include "app/game_state/schedule_queries.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

std::optional<GameDay> current_game_day(SQLite::Database& db, const GameRow& row) {
  if (auto live = load_live_game_ids(db)) return GameDay{*live, true};
  bool in_season = row.phase == engine::Phase::regular_season || row.phase == engine::Phase::postseason;
  if (!in_season || !row.user_program_id) return std::nullopt;
  auto next = query_games(db,
                          "year = ?1 AND home_runs IS NULL AND (home_id = ?2 OR away_id = ?2) "
                          "ORDER BY day, id LIMIT 1",
                          row.year, *row.user_program_id);
  if (!next) return std::nullopt;
  auto today = next_unplayed_day(db, row.year);
  // If the user plays next on day 12 but another game of day 11 is unplayed, today is 11 and there
  // is no game day yet.
  if (next->managed && today == next->day) return GameDay{next->id, false};
  return std::nullopt;
}

}  // namespace hm::app
