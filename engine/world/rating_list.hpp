// A player's ratings in tenths (200..800) as generated and stored: eight for a
// hitter, five for a pitcher. Whole points are `Ratings`.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/ratings.hpp"

namespace hm::engine {

struct RatingList {
  std::array<std::int32_t, kHittingRatingCount> values{};
  std::uint8_t count = 0;

  std::span<const std::int32_t> view() const { return {values.data(), count}; }
  std::size_t size() const { return count; }
  std::int32_t operator[](std::size_t i) const { return values[i]; }
  const std::int32_t* begin() const { return values.data(); }
  const std::int32_t* end() const { return values.data() + count; }
  friend bool operator==(const RatingList& a, const RatingList& b) {
    return a.count == b.count &&
           std::equal(a.values.begin(), a.values.begin() + a.count, b.values.begin());
  }
};

}  // namespace hm::engine
