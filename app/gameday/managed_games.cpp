/*
 * Decides which of the user's games are left for the user to manage. A game counts as unplayed
 * while its home_runs is NULL. play_to_next_game finds the next such game, marks it through
 * set_game_managed and runs the season's days up to it; without one it runs single days while the
 * program is alive in the postseason.
 */
#include "app/gameday/managed_games.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/game_state/postseason_standing.hpp"
#include "app/game_state/schedule_queries.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/game_row.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"

namespace hm::app {

namespace {

// The earliest by day, with the lower id first on a shared day. No user program gives no game.
std::optional<ScheduledGame> next_user_game(SQLite::Database& db, const GameRow& row) {
  if (!row.user_program_id) return std::nullopt;
  return query_games(db,
                     "year = ?1 AND home_runs IS NULL AND (home_id = ?2 OR away_id = ?2) "
                     "ORDER BY day, id LIMIT 1",
                     row.year, *row.user_program_id);
}

bool is_live(SQLite::Database& db, std::int64_t game_id) {
  SQLite::Statement st(db, "SELECT 1 FROM live_games WHERE game_id = ?1");
  st.bind(1, game_id);
  return st.executeStep();
}

// The mark must be set before the days are run, since the run includes the game's own day and
// would otherwise play it with the rest.
void mark_and_play(SQLite::Database& db, const GameRow& row, const ScheduledGame& game) {
  set_game_managed(db, row, game.id, true);
  run_season_days(db, game.day, std::nullopt);
}

}  // namespace

void set_game_managed(SQLite::Database& db, const GameRow& row, std::int64_t game_id, bool on) {
  const std::int64_t user = require_user_program(row);
  const std::optional<ScheduledGame> game =
      query_games(db, "id = ?1 AND year = ?2 AND home_runs IS NULL", game_id, row.year);
  if (!game) {
    // The second lookup only picks the message: an id found here belongs to a game that is played
    // or of another year.
    if (!query_games(db, "id = ?1", game_id)) throw AppError::fixed("that game doesn't exist");
    throw AppError::fixed("that game has been played");
  }
  if (game->home_id != user && game->away_id != user) throw AppError::fixed("that isn't your game");
  // Only unmarking is refused for a game in progress; marking it again changes nothing.
  if (!on && is_live(db, game_id)) throw AppError::fixed("the game is under way");
  SQLite::Statement st(db, "UPDATE games SET managed = ?2 WHERE id = ?1");
  st.bind(1, game_id);
  st.bind(2, on ? 1 : 0);
  st.exec();
}

void play_to_next_game(SQLite::Database& db) {
  const GameRow row = load_game_row(db);
  if (row.phase != engine::Phase::regular_season && row.phase != engine::Phase::postseason) {
    throw AppError::fixed("there are no games to play in this phase");
  }
  // A regular season is never played without its games.
  if (row.phase == engine::Phase::regular_season) ensure_regular_season(db);
  // For example, with no game yet but the program alive, the first pass runs the next unplayed day
  // and the second looks again: it marks a game if one has appeared, or returns quietly if the
  // program is out. Only the first pass may report an empty schedule, because after that days have
  // been played and committed.
  for (bool first = true;; first = false) {
    if (const std::optional<ScheduledGame> next = next_user_game(db, row)) {
      mark_and_play(db, row, *next);
      return;
    }
    const std::optional<std::int32_t> day = next_unplayed_day(db, row.year);
    const bool alive = postseason_standing(db, row) == Standing::alive;
    if (!alive || !day) {
      if (first) throw AppError::fixed("no game on your schedule");
      return;
    }
    run_season_days(db, *day, std::nullopt);
  }
}

}  // namespace hm::app
