/*
 * Swaps the tail of each rung with the head of the next, so rungs must be listed best first.
 */
#include "engine/promotion/promotion_moves.hpp"

#include <algorithm>

namespace hm::engine {

std::vector<PromotionMove> promotion_moves(const std::vector<std::vector<std::int64_t>>& rungs, std::size_t k) {
  std::vector<PromotionMove> out;
  for (std::size_t i = 0; i + 1 < rungs.size(); ++i) {
    const std::vector<std::int64_t>& upper = rungs[i];
    const std::vector<std::int64_t>& lower = rungs[i + 1];
    // Capping at half keeps a middle rung's risers and droppers apart, so no entry moves twice.
    const std::size_t n = std::min({k, upper.size() / 2, lower.size() / 2});
    for (std::size_t j = upper.size() - n; j < upper.size(); ++j) out.push_back({upper[j], i, i + 1});
    for (std::size_t j = 0; j < n; ++j) out.push_back({lower[j], i + 1, i});
  }
  return out;
}

}  // namespace hm::engine
