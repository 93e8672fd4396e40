// Stable descending orders of small index lists by a precomputed key.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace hm::engine {

// Orders `indices` by key[index], highest first; equal keys keep their input
// order. Rosters are short, so insertion sort; longer lists take
// std::stable_sort, which gives the same order.
inline void order_by_key_desc(std::vector<std::size_t>& indices, std::span<const double> key) {
  constexpr std::size_t kInsertionLimit = 20;
  if (indices.size() > kInsertionLimit) {
    std::stable_sort(indices.begin(), indices.end(),
                     [&](std::size_t a, std::size_t b) { return key[a] > key[b]; });
    return;
  }
  for (std::size_t i = 1; i < indices.size(); ++i) {
    const std::size_t moving = indices[i];
    std::size_t j = i;
    for (; j > 0 && key[moving] > key[indices[j - 1]]; --j) indices[j] = indices[j - 1];
    indices[j] = moving;
  }
}

}  // namespace hm::engine
