/*
 * Moves the user's game on by replaying it from the start with the stored actions and, if given,
 * one more. A paused game has its action list saved again; a finished one has its result stored
 * and its live record deleted. Either way the reply is built from the same replay.
 */
#include "app/gameday/step_live_game.hpp"

#include "app/db/transaction.hpp"
#include "app/gameday/live_game_store.hpp"
#include "app/gameday/live_replay.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/game_row.hpp"
#include "app/season/postseason_run.hpp"
#include "app/games/store_game_result.hpp"

namespace hm::app {

namespace {

// The replay's snapshot holds the pitching lines as they stood at the last out; the
// decisions are settled only in the result, so the final view takes them from there.
void take_decisions(std::vector<engine::GamePitchingLine>& lines,
                    const std::vector<engine::GamePitchingLine>& decided) {
  // Lines are matched by player, not by place; a line with no match keeps the decision it had.
  for (engine::GamePitchingLine& line : lines) {
    for (const engine::GamePitchingLine& d : decided) {
      if (d.player == line.player) line.decision = d.decision;
    }
  }
}

}  // namespace

GameView step_live_game(SQLite::Database& db, const std::optional<engine::Action>& action,
                        engine::PlayUntil until) {
  const GameRow row = load_game_row(db);
  const TodaysGame today = todays_user_game(db, row);
  if (!today.game_day.started) throw AppError::fixed("the game hasn't started");
  const TodayGame& game = today.game;
  LiveGame live = load_live_game(db, game.id);
  if (action) live.actions.push_back(*action);
  // A refused action throws here, before any write, so the stored list stays as it was.
  engine::ReplayedGame played =
      replay_todays_game(row, game, live.sides, live.user_side, std::move(live.actions), until);
  if (!played.result) {
    // The list is taken from the replay's outcome, since live.actions has been moved from.
    store_live_actions(db, game.id, played.actions);
  } else {
    // The result, the removal of the live record and the postseason's advance are committed
    // together, so a game can't be both played and in progress.
    Transaction tx(db);
    store_game_result(db, DayGame{game.id, game.stage, game.home_id, game.away_id, game.managed},
                      *played.result, true);
    delete_live_game(db, game.id);
    advance_postseason(db, row);
    tx.commit();
    take_decisions(played.options.sides[0].pitching, played.result->away_pitching);
    take_decisions(played.options.sides[1].pitching, played.result->home_pitching);
  }
  return build_game_view(db, row, game, live.sides, played.options, true);
}

}  // namespace hm::app
