// The staff's pitching changes and late defensive replacements in a game.
//
// The half-inning asks these three questions of the fielding side's staff
// before each plate appearance; any staff that answers them can take this
// one's place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/sim/sim_game.hpp"

namespace hm::engine {

// A bullpen slot to bring in for the fielding side's pitcher, or none (he
// stays in, or nobody is left). `first_batter` is set before the first plate
// appearance of a half-inning.
std::optional<std::size_t> should_pull_pitcher(const SimGame& game, bool first_batter);

// The reliever the side would bring in; none only when every reliever has
// pitched or the bullpen is empty.
std::optional<std::size_t> best_available_reliever(const SimGame& game, std::uint8_t side);

// A (lineup slot, bench index) pair whose glove the side would put in the
// field while protecting a late lead, or none.
std::optional<std::pair<std::uint8_t, std::size_t>> late_defensive_swap(const SimGame& game,
                                                                        std::uint8_t side);

// A hitter's fielding value at a position C to RF, for defensive replacements.
double fielding_value(const Hitter& h, Position at);

}  // namespace hm::engine
