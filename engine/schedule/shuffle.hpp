// The schedule's shuffle: Fisher-Yates from the last position down, each swap
// partner drawn with Rng::range. The draw order is part of every schedule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/panic.hpp"
#include "engine/rng.hpp"

namespace hm::engine {

// Draws: one Rng::range(0, i) for i = size - 1 down to 1; nothing for fewer
// than two entries. Positions must fit in 31 bits.
template <typename T>
void shuffle_with_rng(Rng& rng, std::span<T> list) {
  if (list.size() < 2) return;
  HM_ASSERT(list.size() <= static_cast<std::size_t>(INT32_MAX), "shuffle list too long");
  for (std::size_t i = list.size() - 1; i >= 1; --i) {
    const auto j = static_cast<std::size_t>(rng.range(0, static_cast<std::int32_t>(i)));
    std::swap(list[i], list[j]);
  }
}

}  // namespace hm::engine
