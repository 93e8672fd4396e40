// Saturating conversions and the total order of doubles that recruiting sorts by; rounding
// is engine/development/rounding.hpp's round_to_i32.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

namespace hm::engine {

// A double to a 32-bit integer, clamped to the type's range; NaN gives 0.
constexpr std::int32_t saturate_i32(double v) {
  if (v != v) return 0;
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

// IEEE total order: a above b (so -0.0 is below +0.0 and every NaN has its place).
inline bool total_greater(double a, double b) { return std::strong_order(a, b) > 0; }
inline bool total_equal(double a, double b) { return std::strong_order(a, b) == 0; }

}  // namespace hm::engine
