// National ranks: positions from 1 in a total order of values, so no two programs share one.
#pragma once

#include <compare>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hm::engine {

using RankMap = std::unordered_map<std::int64_t, std::uint32_t>;

// Higher value first in the IEEE total order (so even NaN has a place), then lower id.
inline bool ranks_before(double a, std::int64_t a_id, double b, std::int64_t b_id) {
  const std::strong_ordering c = std::strong_order(a, b);
  if (c != 0) return c > 0;
  return a_id < b_id;
}

// Each (id, value) gets its position from 1 under ranks_before.
RankMap rank_descending(std::vector<std::pair<std::int64_t, double>> values);

}  // namespace hm::engine
