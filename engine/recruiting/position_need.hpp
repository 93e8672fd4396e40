// How badly a program needs one more player at a position, from its returning players and
// any extra players (signees, targets) the caller counts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/position.hpp"
#include "engine/recruiting/recruiting_world.hpp"

namespace hm::engine {

using PositionTally = std::array<std::uint64_t, kPositionCount>;

// The four groups a roster is counted in: catchers, infield, outfield with DH, pitchers.
std::size_t position_group(Position p);

// In (0, 1]: a group factor (0.1 once the group's 34-man targets are filled, else up to 1
// as it runs short) times 0.35 per player at or over the position's own target.
double position_need_factor(const RecruitingProgram& program, Position position,
                            const PositionTally& extra);

}  // namespace hm::engine
