#include "engine/finance/allocation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/fmath.hpp"

namespace hm::engine {

namespace {

constexpr double kDevelopmentScale = 300'000.0;
constexpr std::int64_t kDollarsPerPitch = 100'000;
constexpr std::int64_t kDollarsPerScout = 150'000;
constexpr std::int64_t kMostPitches = 10;
constexpr std::int64_t kMostScouts = 6;

}  // namespace

std::int32_t development_input(std::int64_t development) {
  const double d = static_cast<double>(std::max<std::int64_t>(development, 0));
  const double rating = 20.0 + 60.0 * (1.0 - fmath::exp(-std::pow(d / kDevelopmentScale, 0.68)));
  return static_cast<std::int32_t>(std::round(rating));
}

std::uint32_t bonus_pitches(std::int64_t recruiting) {
  return static_cast<std::uint32_t>(std::min(std::max<std::int64_t>(recruiting, 0) / kDollarsPerPitch, kMostPitches));
}

std::uint32_t bonus_scouts(std::int64_t recruiting) {
  return static_cast<std::uint32_t>(std::min(std::max<std::int64_t>(recruiting, 0) / kDollarsPerScout, kMostScouts));
}

}  // namespace hm::engine
