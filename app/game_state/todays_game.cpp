/*
 * Joins the current game day to its row in games, failing with one message whichever is missing.
 */
#include "app/game_state/todays_game.hpp"

#include "app/lib/app_error.hpp"

namespace hm::app {

TodaysGame todays_user_game(SQLite::Database& db, const GameRow& row) {
  const std::optional<GameDay> day = current_game_day(db, row);
  if (!day) throw AppError::fixed("no game today");
  std::optional<ScheduledGame> game = query_games(db, "id = ?1", day->game_id);
  // The id may come from live_games, so its games row is checked rather than assumed.
  if (!game) throw AppError::fixed("no game today");
  return {*day, std::move(*game)};
}

}  // namespace hm::app
