// Fielding ratings by position, run values and the run-expectancy table.
#pragma once

#include <array>
#include <cstdint>

#include "engine/position.hpp"
#include "engine/sim/side.hpp"

namespace hm::engine {

// Rating points a fielder loses at a position other than his listed one; 0 at DH.
double out_of_position_penalty(Position listed, Position at);

// c_glove at C, if_glove in the infield, of_glove in the outfield; 0 elsewhere.
double glove_at(const Hitter& h, Position at);

// Glove at the position less the out-of-position penalty.
inline double effective_glove(const Hitter& h, Position at) {
  return glove_at(h, at) - out_of_position_penalty(h.listed, at);
}

namespace run_value {
inline constexpr double single = 0.549;
inline constexpr double double_ = 0.883;
inline constexpr double triple = 1.115;
inline constexpr double error = 0.486;
inline constexpr double ground_out = -0.442;
inline constexpr double air_out = -0.387;
inline constexpr double stolen_base = 0.165;
inline constexpr double caught_stealing = -0.565;
}  // namespace run_value

// Expected runs for the rest of the half-inning by outs (0 to 2) and occupied
// bases (1 first, 2 second, 4 third).
inline constexpr std::array<std::array<double, 8>, 3> kRunExpectancy = {{
    {0.703, 1.149, 1.394, 1.898, 1.588, 2.051, 2.287, 2.914},
    {0.385, 0.697, 0.848, 1.22, 1.086, 1.358, 1.558, 2.018},
    {0.148, 0.308, 0.417, 0.607, 0.463, 0.641, 0.754, 1.063},
}};

// Batting value the staff compares hitters by.
inline double batting_value(const Hitter& h) {
  using R = HitterRating;
  return 0.36 * h.ratings[R::contact] + 0.27 * h.ratings[R::power] + 0.2 * h.ratings[R::eye] +
         0.17 * h.ratings[R::speed];
}

}  // namespace hm::engine
