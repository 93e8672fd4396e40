/*
 * Picks which players an uncoached program trains and which rating each one works on. Candidates
 * are ranked by overall rating, the list is cut to the number of picks, and each chosen player
 * then gets a weighted random rating. Draws happen in rank order from the shared generator, so
 * changing that order changes the results for the same seed.
 */
#include "engine/development/ai_training_picks.hpp"

#include <algorithm>
#include <array>
#include <numeric>

#include "engine/panic.hpp"
#include "engine/rng.hpp"

namespace hm::engine {

namespace {

std::int32_t overall_from_tenths(const TrainingCandidate& c) {
  return overall_rating(c.position, ratings_to_points(c.tenths));
}

std::size_t choose_rating(const TrainingCandidate& c, const GrowthTuning& tuning, Rng& rng) {
  const std::span<const std::int32_t> weights = rating_weights(c.position);
  HM_ASSERT(c.tenths.size() == weights.size(), "ratings do not match the position's set");
  const double gain = tuning.training_gain * 10.0;

  // Sized for the hitting set; a pitcher uses only the leading entries.
  std::array<double, kHittingRatingCount> w{};
  double total = 0.0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const std::int32_t old = c.tenths[i];
    // Room is what a nominal pick would really add after the soft cap, so it shrinks as a rating
    // climbs and is never negative.
    const std::int32_t room = soft_capped_rating(old, gain, tuning) - old;
    w[i] = static_cast<double>(room * weights[i]);
    total += w[i];
  }
  if (!(total > 0.0)) {
    // Returns before any draw; among equal weights the first wins.
    return static_cast<std::size_t>(std::max_element(weights.begin(), weights.end()) - weights.begin());
  }
  double left = total * rng.uniform();
  std::size_t last_positive = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // With products 30, 10, 60 and a uniform of 0.35, `left` starts at 35, drops to 5 after the
    // first, and the second is chosen.
    if (w[i] > left) return i;
    left -= w[i];
    if (w[i] > 0.0) last_positive = i;
  }
  // Reached only if rounding leaves `left` at or above the final product; it still returns a
  // rating with room.
  return last_positive;
}

}  // namespace

std::vector<TrainingPick> choose_ai_training_picks(std::span<const TrainingCandidate> candidates,
                                                   std::int32_t picks, const GrowthTuning& tuning,
                                                   Rng& rng) {
  std::vector<std::int32_t> overall;
  overall.reserve(candidates.size());
  for (const TrainingCandidate& c : candidates) overall.push_back(overall_from_tenths(c));
  std::vector<std::size_t> order(candidates.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return overall[a] > overall[b]; });

  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  const std::size_t n = std::min(order.size(), static_cast<std::size_t>(std::max(picks, 0)));
  std::vector<TrainingPick> out;
  out.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const TrainingCandidate& c = candidates[order[k]];
    out.push_back({c.player_id, choose_rating(c, tuning, rng)});
  }
  return out;
}

}  // namespace hm::engine
