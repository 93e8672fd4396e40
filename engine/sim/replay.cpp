/*
 * Plays a managed game through from its seed and turns the way it stopped into a result. The
 * user's side, actions and stopping rule must be set after start_game and before run_game, which
 * uses them.
 */
#include "engine/sim/replay.hpp"

#include <utility>

#include "engine/panic.hpp"
#include "engine/rng.hpp"
#include "engine/sim/game.hpp"

namespace hm::engine {

ReplayResult replay_live_game(std::uint64_t save_seed, std::string_view stage, std::int64_t game_id,
                              const std::array<Side, 2>& sides, std::uint8_t user_side,
                              std::vector<Action> actions, PlayUntil until) {
  HM_ASSERT(user_side <= kHome, "assertion failed: user <= HOME");
  Rng rng(seed_hash(save_seed, tags::game_sim, game_id));
  SimGame game = start_game(sides[kAway], sides[kHome], stage == "regular", rng);
  game.user_side = user_side;
  game.actions = std::move(actions);
  game.until = until;
  run_game(game);

  if (game.stop && !game.stop->paused) return std::move(game.stop->message);
  if (game.stop) return ReplayedGame{manager_options(game), std::move(game.actions), std::nullopt};
  // Actions left over after the last out mean the user tried to act in a finished game.
  if (game.cursor < game.actions.size()) return std::string("the game is over");
  // The options are read from the game before its actions are moved out.
  ReplayedGame done{manager_options(game), std::move(game.actions), std::nullopt};
  done.result = finish_game(game);
  return done;
}

}  // namespace hm::engine
