// The batting side's staff choices within a plate appearance.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/sim/sim_game.hpp"

namespace hm::engine {

// A bench hitter to bat for the batter due up, from the 7th inning on when the
// batting side trails by 0 to 3 and has sent at most two pinch hitters.
std::optional<std::size_t> staff_pinch_hitter(const SimGame& game);

// Whether the staff has this batter bunt.
bool staff_bunts(const SimGame& game, const Hitter& batter);

}  // namespace hm::engine
