/*
 * Runs the engine's replay for the user's game and turns a refusal into an exception, so callers
 * handle only a played game.
 */
#include "app/gameday/live_replay.hpp"

#include "app/lib/app_error.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

engine::ReplayedGame replay_todays_game(const GameRow& row, const TodayGame& game,
                                        const SidePair& sides, std::uint8_t user_side,
                                        std::vector<engine::Action> actions,
                                        engine::PlayUntil until) {
  // A negative seed wraps to unsigned, -1 to 2^64 - 1, and does so alike on each replay.
  engine::ReplayResult outcome =
      engine::replay_live_game(static_cast<std::uint64_t>(row.seed), game.stage, game.id, sides,
                               user_side, std::move(actions), until);
  if (auto* refusal = std::get_if<std::string>(&outcome)) throw AppError::fixed(std::move(*refusal));
  return std::move(std::get<engine::ReplayedGame>(outcome));
}

}  // namespace hm::app
