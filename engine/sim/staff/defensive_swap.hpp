// The staff's late defensive replacements while protecting a small lead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/sim/sim_game.hpp"

namespace hm::engine {

// A (lineup slot, bench index) pair whose glove the side would put in the
// field, or none. Only from the 8th inning with a lead of 1 to 3 and fewer
// than two such swaps made; the gain must be at least 8 fielding points.
std::optional<std::pair<std::uint8_t, std::size_t>> late_defensive_swap(const SimGame& game,
                                                                        std::uint8_t side);

// A hitter's fielding value at a position C to RF, for defensive replacements.
double fielding_value(const Hitter& h, Position at);

}  // namespace hm::engine
