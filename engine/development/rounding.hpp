// Rounding of the development rules: halves away from zero, saturating at the 32-bit
// range, a value that is not a number giving 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace hm::engine {

inline std::int32_t round_to_i32(double x) {
  if (x != x) return 0;
  const double r = std::round(x);
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(r);
}

}  // namespace hm::engine
