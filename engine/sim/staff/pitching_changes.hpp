// The staff's pitching changes: when to pull the pitcher and whom to bring in.
//
// The half-inning asks these before each plate appearance for a side the staff
// manages; the managed game's advice asks the same for the user's side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/sim/sim_game.hpp"

namespace hm::engine {

// A bullpen slot to bring in for the fielding side's pitcher, or none (he
// stays in, or nobody is left). `first_batter` is set before the first plate
// appearance of a half-inning, when the staff also makes planned changes.
std::optional<std::size_t> should_pull_pitcher(const SimGame& game, bool first_batter);

// The reliever the side would bring in; none only when every reliever has
// pitched or the bullpen is empty.
std::optional<std::size_t> best_available_reliever(const SimGame& game, std::uint8_t side);

}  // namespace hm::engine
