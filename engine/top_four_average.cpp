/*
 * Averages the four best ratings by sorting just those to the front of a copy, so the caller's
 * order is untouched.
 */
#include "engine/top_four_average.hpp"

#include <algorithm>
#include <functional>
#include <vector>

namespace hm::engine {

std::int32_t top_four_average(std::span<const std::int32_t> ratings) {
  std::vector<std::int32_t> sorted(ratings.begin(), ratings.end());
  // Fewer than four ratings shorten the loop, not the divisor: 70, 60 and 50 give 180 * 0.25 = 45.
  // An empty input sums to 0 and is clamped up to 20.
  const std::size_t n = std::min<std::size_t>(sorted.size(), 4);
  std::partial_sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n), sorted.end(),
                    std::greater<>());
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += sorted[i];
  const double average = std::clamp(static_cast<double>(sum) * 0.25, 20.0, 80.0);
  return static_cast<std::int32_t>(average);
}

}  // namespace hm::engine
