// Ratings as the views show them: whole numbers, halves away from zero, from the unrounded
// reals the games play with.
#pragma once

#include <array>
#include <cstdint>

#include "engine/sim/side.hpp"

namespace hm::app {

std::int32_t shown_rating(double rating);

// His value at C, 1B, 2B, SS, 3B, LF, CF, RF and DH, each with its out-of-position penalty.
std::array<std::int32_t, 9> shown_position_values(const engine::Hitter& h);

// His overall as a starter, then in relief.
std::array<std::int32_t, 2> shown_pitcher_overalls(const engine::Pitcher& p);

}  // namespace hm::app
