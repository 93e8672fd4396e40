#include "engine/rng.hpp"

#include <string>

#include "engine/panic.hpp"

namespace hm::engine {

std::size_t Rng::weighted_index(std::span<const double> weights) {
  // Starting from -0.0 keeps an all-(-0.0) list at a non-positive total.
  double total = -0.0;
  for (double w : weights) total += w;
  if (weights.empty() || !(total > 0.0)) HM_PANIC("no weight to draw from");
  double x = total * uniform();
  for (std::size_t j = 0; j < weights.size(); ++j) {
    if (weights[j] > x) return j;
    x -= weights[j];
  }
  // Rounding walked off the end: the last index that could have been drawn.
  for (std::size_t j = weights.size(); j-- > 0;) {
    if (weights[j] > 0.0) return j;
  }
  HM_PANIC("no weight to draw from");
}

void Rng::empty_range(std::int32_t lo, std::int32_t hi) {
  HM_PANIC("empty range " + std::to_string(lo) + "..=" + std::to_string(hi));
}

}  // namespace hm::engine
