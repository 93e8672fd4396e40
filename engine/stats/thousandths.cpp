/*
 * Rounds a value to whole thousandths, 2.5 becoming 2500, with NaN as 0 and values out of range
 * held at the integer limits.
 */
#include "engine/stats/thousandths.hpp"

#include <cmath>
#include <limits>

namespace hm::engine {

std::int64_t to_thousandths(double v) {
  const double r = std::round(v * 1000.0);
  if (std::isnan(r)) return 0;
  constexpr double kTwoTo63 = 9223372036854775808.0;
  // The limits are tested before the cast, which is undefined out of range. 2^63 itself does not
  // fit but -2^63 does, hence >= here and < below.
  if (r >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (r < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

}  // namespace hm::engine
