// The staff's choice of whom to sign among the recruits a program leads in a wave.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/recruiting/position_need.hpp"
#include "engine/recruiting/recruiting_world.hpp"

namespace hm::engine {

// Recruit id -> index in the world's class.
using ClassIndex = std::unordered_map<std::int64_t, std::size_t>;
ClassIndex build_class_index(const RecruitingWorld& world);

// Signed 32-bit needs by position (34-man targets less returning players less signees) and
// by group, as the choice counts them down.
struct SigningNeeds {
  std::array<std::int32_t, kPositionCount> position{};
  std::array<std::int32_t, 4> group{};
};

// Worth of one more recruit of those stars at that position: while his group is short,
// more the shorter it is; once full, only 3 to 5 stars not over the position's target.
double ai_signing_value(std::uint8_t stars, Position position, const SigningNeeds& needs);

// At most `open` of the led recruits (only those at the wave's star floor: 1 + prestige / 30
// in waves 1 and 2, 1 later), best value first, equal values by the lower id.
std::vector<std::int64_t> ai_signing_choices(const RecruitingWorld& world, const ClassIndex& index,
                                             std::int64_t program_id,
                                             std::span<const std::int64_t> led,
                                             const PositionTally& signees, std::uint32_t open,
                                             std::uint32_t wave);

}  // namespace hm::engine
