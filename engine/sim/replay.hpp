// A managed game rebuilt from its seed, its two Sides and the user's actions.
//
// Nothing of a managed game is kept between commands: every call plays it
// again from the first pitch, consuming the actions at the user's decision
// points, and stops where a new decision is needed or the game ends. The
// same inputs always give the same game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/sim/game_records.hpp"
#include "engine/sim/side.hpp"
#include "engine/sim/staff/manager_options.hpp"

namespace hm::engine {

struct ReplayedGame {
  ManagerOptions options;            // where play stopped, or the final state
  std::vector<Action> actions;       // as consumed, with the "staff" actions appended
  std::optional<GameResult> result;  // present when the game is over

  bool operator==(const ReplayedGame&) const = default;
};

// A refused action's message or "the game is over", else the replayed game.
using ReplayResult = std::variant<std::string, ReplayedGame>;

// `stage` is the game's stage text ("regular" plays the 10-run rule);
// `user_side` 0 away or 1 home. The game's generator is seeded from the save
// seed, the game tag and `game_id`, as the day runner seeds the games it plays.
ReplayResult replay_live_game(std::uint64_t save_seed, std::string_view stage, std::int64_t game_id,
                              const std::array<Side, 2>& sides, std::uint8_t user_side,
                              std::vector<Action> actions, PlayUntil until);

}  // namespace hm::engine
