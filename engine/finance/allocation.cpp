/*
 * Converts recruiting dollars into extra weekly pitches and scoutings, counting full units only
 * and capping both.
 */
#include "engine/finance/allocation.hpp"

#include <algorithm>

namespace hm::engine {

namespace {

constexpr std::int64_t kDollarsPerPitch = 100'000;
constexpr std::int64_t kDollarsPerScout = 150'000;
constexpr std::int64_t kMostPitches = 10;
constexpr std::int64_t kMostScouts = 6;

}  // namespace

std::uint32_t bonus_pitches(std::int64_t recruiting) {
  // 250,000 dollars buy 2, and 1,000,000 reach the cap; capping before the cast keeps huge budgets
  // from wrapping.
  return static_cast<std::uint32_t>(std::min(std::max<std::int64_t>(recruiting, 0) / kDollarsPerPitch, kMostPitches));
}

std::uint32_t bonus_scouts(std::int64_t recruiting) {
  // The cap is reached at 900,000 dollars; negative amounts buy none.
  return static_cast<std::uint32_t>(std::min(std::max<std::int64_t>(recruiting, 0) / kDollarsPerScout, kMostScouts));
}

}  // namespace hm::engine
