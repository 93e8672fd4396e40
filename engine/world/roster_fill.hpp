// Topping a roster up, always at the position furthest below its share.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/position.hpp"
#include "engine/world/player.hpp"
#include "engine/world/world_data.hpp"

namespace hm::engine {

class Rng;

// A 34-man roster's share of each position, in Position order.
inline constexpr std::array<std::int32_t, kPositionCount> kRosterTargets = {3, 2, 2, 2, 2, 2, 2, 2, 1, 7, 9};

using PositionCounts = std::array<std::int32_t, kPositionCount>;

// The positions of n new players, chosen without drawing: each goes to the
// greatest (target - count) / max(target, 1), the earlier position on a tie.
// `counts` is updated in place.
std::vector<Position> choose_fill_positions(PositionCounts& counts, std::size_t n);

// n new players at the chosen positions, in that order. Per player one normal
// for his quality (prestige x 0.08 + 34, sd 4), then generate_player's draws.
std::vector<Player> fill_roster(const WorldData& world, PositionCounts& counts, std::size_t n,
                                std::int8_t prestige, double program_lat, double program_lon,
                                std::int32_t hs_class, Rng& rng);

}  // namespace hm::engine
