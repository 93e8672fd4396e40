// Weighted tables drawn with one uniform and a binary search.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace hm::engine {

class Rng;

struct CumulativeWeights {
  // Running sums of the weights in table order, added from 0.0.
  std::vector<double> cumulative;
  // The last entry of positive weight; rounding at the top end lands here.
  std::size_t last_positive = 0;
};

// Stops with "invalid hometown weight" on a negative or non-finite weight and
// with "no hometown weight to draw from" when the total is not positive and
// finite.
CumulativeWeights build_cumulative_weights(std::span<const double> weights);

// An index drawn in proportion to the weights; one uniform. Entries of zero
// weight are never chosen.
std::size_t draw_cumulative_index(const CumulativeWeights& weights, Rng& rng);

}  // namespace hm::engine
