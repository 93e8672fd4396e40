/*
 * Turns weights into running sums, then draws an index by scaling one uniform to the total and
 * searching for the first sum above it.
 */
#include "engine/world/cumulative_weights.hpp"

#include <algorithm>
#include <cmath>

#include "engine/panic.hpp"
#include "engine/rng.hpp"

namespace hm::engine {

CumulativeWeights build_cumulative_weights(std::span<const double> weights) {
  CumulativeWeights out;
  out.cumulative.reserve(weights.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double w = weights[i];
    // The negated comparison also catches NaN.
    if (!(w >= 0.0) || !std::isfinite(w)) HM_PANIC("invalid hometown weight");
    sum += w;
    out.cumulative.push_back(sum);
    if (w > 0.0) out.last_positive = i;
  }
  // Finite weights can still add up to infinity.
  if (!(sum > 0.0) || !std::isfinite(sum)) HM_PANIC("no hometown weight to draw from");
  return out;
}

std::size_t draw_cumulative_index(const CumulativeWeights& weights, Rng& rng) {
  HM_ASSERT(!weights.cumulative.empty(), "no hometown weight to draw from");
  const double target = rng.uniform() * weights.cumulative.back();
  // Strictly above matters: weights 2, 0, 3 give sums 2, 2, 5, and a target of 2 lands on index 2,
  // past the zero entry.
  const auto first_above =
      std::upper_bound(weights.cumulative.begin(), weights.cumulative.end(), target);
  const auto index = static_cast<std::size_t>(first_above - weights.cumulative.begin());
  return std::min(index, weights.last_positive);
}

}  // namespace hm::engine
