/*
 * Converts budgets, staff ratings, facilities and playing time into bounded ratings and
 * multipliers. A budget first becomes a money rating on the same kind of scale as staff ratings,
 * and the two are then blended around a neutral 50. The blend exists both as one multiplier and as
 * a split into its parts, so their constants must change together.
 */
#include "engine/development/development_factors.hpp"

#include <algorithm>
#include <cmath>

#include "engine/career/coach_effects.hpp"
#include "engine/development/rounding.hpp"
#include "engine/fmath.hpp"

namespace hm::engine {

std::int32_t money_rating(std::int64_t development_dollars) {
  const double b = development_dollars < 1 ? 0.0 : static_cast<double>(development_dollars);
  // x^0.68 as e^(0.68 ln x); x = 0 gives e^-inf = 0.
  const double scaled = fmath::exp(0.68 * fmath::log(b / 300000.0));
  // At 300,000 dollars `scaled` is 1, giving 0.632 x 60 + 20, rounded to 58.
  return round_to_i32((1.0 - fmath::exp(-scaled)) * 60.0 + 20.0);
}

double staff_money_multiplier(std::int32_t money, std::int32_t staff_rating) {
  // Money 50 and staff 80 give 21 / 30 = 0.7, a multiplier of 1.14.
  const double x = std::clamp(
      (0.3 * static_cast<double>(money) + 0.7 * static_cast<double>(staff_rating) - 50.0) / 30.0, -1.0, 1.0);
  return 1.0 + 0.2 * x;
}

std::int32_t effective_facility_level(std::int64_t level, std::int64_t age) {
  // The older threshold is tested first, since an age of 25 also passes the test for 15.
  const std::int64_t penalty = age >= 25 ? 2 : age >= 15 ? 1 : 0;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(level - penalty, 0, 255));
}

double facility_factor(std::int64_t effective_level) {
  return 1.0 + 0.08 * (static_cast<double>(std::min<std::int64_t>(effective_level, 5)) - 2.0);
}

double playing_time_factor(double share) {
  return 0.9 + 0.2 * std::min(1.0, std::max(0.0, share / 0.12));
}

}  // namespace hm::engine

namespace hm::engine {

std::int32_t training_picks(std::span<const std::int32_t> development_ratings) {
  std::int32_t picks = 0;
  // Each coach adds at least one pick, even at rating 0; an empty staff gives 0.
  for (std::int32_t d : development_ratings) picks += static_cast<std::int32_t>(coach_picks(d));
  return picks;
}

}  // namespace hm::engine

namespace hm::engine {

StaffMoneySplit split_staff_money(std::int32_t money, std::int32_t staff_rating) {
  const double a = 0.7 * (static_cast<double>(staff_rating) - 50.0) / 30.0;
  const double m0 = 0.3 * (static_cast<double>(money) - 50.0) / 30.0;
  // Shrinks both parts alike once their sum passes 1 in size, matching the clamp above. Staff 100
  // and money 100 sum to 1.667, so k is 0.6 and the parts are 0.14 and 0.06.
  const double k = 1.0 / std::max(std::abs(a + m0), 1.0);
  return {(a * 0.2) * k, (m0 * 0.2) * k};
}

}  // namespace hm::engine
