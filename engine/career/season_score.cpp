/*
 * Scores a season from a curved standing plus a finish bonus, capped at 99.
 */
#include "engine/career/season_score.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace hm::engine {

double season_score(double x, SeasonFinish finish) {
  static constexpr std::array<double, kSeasonFinishCount> kBonus = {0, 0, 4, 8, 14, 18, 24};
  // A negative base with exponent 1.8 would give a NaN, so the clamp must come before the power.
  const double standing = std::clamp(x, 0.0, 1.0);
  return std::min(99.0, 15.0 + 75.0 * std::pow(standing, 1.8) +
                            kBonus[static_cast<std::size_t>(finish)]);
}

}  // namespace hm::engine
