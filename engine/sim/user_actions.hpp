// Checking and applying the user's Game Day changes.
#pragma once

#include <optional>
#include <string>

#include "engine/sim/sim_game.hpp"

namespace hm::engine {

// Applies a change (pitcher, pinch_hit, pinch_run, defense, switch) for the
// user's side, or returns the message that refuses it; the game is then
// unchanged.
std::optional<std::string> apply_change(SimGame& game, const Action& action);

// Why a call is refused, or none when legal_calls allows it.
std::optional<std::string> check_call(const SimGame& game, PlayCall call);

}  // namespace hm::engine
