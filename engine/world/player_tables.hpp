// Per-position tables of player generation, indexed by Position. The rating
// weights are the overall rating's (rating_weights).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/position.hpp"

namespace hm::engine::player_tables {

// Rating indexes of the hitting set.
inline constexpr std::size_t kContact = 0, kPower = 1, kEye = 2, kSpeed = 3, kCGlove = 4,
                             kIfGlove = 5, kOfGlove = 6, kArm = 7;

inline constexpr std::array<double, kPositionCount> kLeftHandedChance = {
    0.0, 0.25, 0.0, 0.0, 0.0, 0.25, 0.25, 0.25, 0.25, 0.3, 0.3};

// Hitters' offsets from the quality: contact, power, eye, speed, glove, arm.
struct HitterOffsets {
  std::int32_t contact, power, eye, speed, glove, arm;
};
inline constexpr std::array<HitterOffsets, 9> kHitterOffsets = {{
    {-4, -4, -3, -9, 6, 4},   // C
    {1, 4, 4, -7, -10, -6},   // 1B
    {3, -4, -3, 2, 3, -4},    // 2B
    {3, -3, -4, 5, 5, 3},     // SS
    {1, 1, 0, -1, 1, 2},      // 3B
    {0, 1, 1, 3, -3, -2},     // LF
    {-1, -1, -2, 7, 4, 2},    // CF
    {0, 3, 2, 3, -2, 5},      // RF
    {-3, 4, 4, -7, 0, -6},    // DH
}};

// Potential chances in percent, A+ first.
inline constexpr std::array<double, 12> kPotentialChances = {2, 3, 5, 8, 12, 14, 15, 14, 11, 8, 5, 3};

}  // namespace hm::engine::player_tables
