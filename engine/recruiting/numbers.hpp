// The total order of doubles that recruiting sorts by; ranking by value then id is
// engine/ranking.hpp's ranks_before, rounding engine/development/rounding.hpp's round_to_i32.
#pragma once

#include <compare>

namespace hm::engine {

// IEEE total order: a above b (so -0.0 is below +0.0 and every NaN has its place).
inline bool total_greater(double a, double b) { return std::strong_order(a, b) > 0; }
inline bool total_equal(double a, double b) { return std::strong_order(a, b) == 0; }

}  // namespace hm::engine
