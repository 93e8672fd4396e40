// Who crosses each tier boundary at a season close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hm::engine {

struct PromotionMove {
  std::int64_t program_id = 0;
  std::size_t from = 0;  // rung index, 0 at the top
  std::size_t to = 0;
};

// Rungs top first, each in final rank order. At every boundary the last n of the upper rung go
// down, then the first n of the lower rung go up, n = min(k, half of either rung).
std::vector<PromotionMove> promotion_moves(const std::vector<std::vector<std::int64_t>>& rungs, std::size_t k);

}  // namespace hm::engine
