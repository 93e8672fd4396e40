#include "engine/top_four_average.hpp"

#include <algorithm>
#include <functional>
#include <vector>

namespace hm::engine {

std::int32_t top_four_average(std::span<const std::int32_t> ratings) {
  std::vector<std::int32_t> sorted(ratings.begin(), ratings.end());
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < sorted.size() && i < 4; ++i) sum += sorted[i];
  return static_cast<std::int32_t>(std::clamp(static_cast<double>(sum) * 0.25, 20.0, 80.0));
}

}  // namespace hm::engine
