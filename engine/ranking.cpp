/*
 * Sorts by ranks_before and numbers the sorted pairs from 1; emplace keeps the first position met,
 * so a repeated id holds its better rank.
 */
#include "engine/ranking.hpp"

#include <algorithm>

namespace hm::engine {

RankMap rank_descending(std::vector<std::pair<std::int64_t, double>> values) {
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
    return ranks_before(a.second, a.first, b.second, b.first);
  });
  RankMap ranks;
  ranks.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    ranks.emplace(values[i].first, static_cast<std::uint32_t>(i + 1));
  }
  return ranks;
}

}  // namespace hm::engine
