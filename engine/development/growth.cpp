/*
 * Grows ratings held in tenths of a point. A yearly roll and the potential grade set an expected
 * overall gain, which is split into raw gains per rating; each raw gain then passes through the
 * soft cap curve. Training picks use that same curve, so a change to it affects both.
 */
#include "engine/development/growth.hpp"

#include <algorithm>

#include "engine/development/rounding.hpp"
#include "engine/fmath.hpp"
#include "engine/panic.hpp"
#include "engine/rng.hpp"

namespace hm::engine {

namespace {

constexpr double kTop = 800.0;
constexpr std::int32_t kLowest = 200;
constexpr std::int32_t kHighest = 800;

std::size_t set_size(Position p) {
  return is_pitcher_position(p) ? kPitchingRatingCount : kHittingRatingCount;
}

}  // namespace

std::int32_t soft_capped_rating(std::int32_t old_tenths, double gain, const GrowthTuning& tuning) {
  const double cap = tuning.soft_cap * 10.0;
  // With the default tuning the cap is 650 and the slow zone ends at 770. There the slope (800 -
  // 770) / 150 is 0.2, equal to the past-cap rate, so the curve has no kink.
  const double slow_end = kTop - tuning.past_cap_rate * (kTop - cap);
  const double v = static_cast<double>(old_tenths);

  // From 640 a gain of 25 spends 10 in full to reach 650; the other 15 go through the slow zone
  // and end near 664.
  const double full = std::min(gain, std::max(cap - v, 0.0));
  double value = v + full;
  double rest = gain - full;
  if (rest > 0.0 && value < slow_end) {
    // Each tenth moves the rating by (800 - value) / (800 - cap) tenths here.
    const double to_end = fmath::log((kTop - value) / (kTop - slow_end)) * (kTop - cap);
    const double used = std::min(rest, to_end);
    value = kTop - fmath::exp(-used / (kTop - cap)) * (kTop - value);
    rest -= used;
  }
  std::int32_t out = round_to_i32(rest * tuning.past_cap_rate + value);
  out = std::clamp(out, kLowest, kHighest);
  // Comes after the clamp so that a rating already above 800 is not pulled down.
  return std::max(out, old_tenths);
}

double growth_roll(const GrowthTuning& tuning, Rng& rng) {
  // Two separate statements fix the order of the draws; their sum makes rolls near 1 the
  // likeliest.
  const double u1 = rng.uniform();
  const double u2 = rng.uniform();
  return 1.0 + (u1 + u2 - 1.0) * tuning.spread;
}

PlayerGrowth develop_player(Ratings& tenths, Position position, Grade potential, double multiplier,
                            const GrowthTuning& tuning, Rng& rng) {
  HM_ASSERT(tenths.size() == set_size(position), "ratings do not match the position's set");
  const std::span<const std::int32_t> weights = rating_weights(position);

  PlayerGrowth out;
  out.roll = growth_roll(tuning, rng);
  const double grade_term = (12.0 - static_cast<double>(static_cast<std::uint8_t>(potential))) * 0.5;
  const double expected = (multiplier * grade_term) * out.roll;

  double spread_sum = 0.0;
  for (std::size_t i = 0; i < tenths.size(); ++i) {
    spread_sum += static_cast<double>(weights[i]) * (static_cast<double>(weights[i]) + tuning.weight_offset);
  }
  // Scaled so that the uncapped gains, weighted by position and divided by 100, add up to exactly
  // `expected`, whatever the offset.
  const double k = (100.0 * expected) / spread_sum;

  std::int64_t weighted = 0;
  for (std::size_t i = 0; i < tenths.size(); ++i) {
    const double q = static_cast<double>(weights[i]) + tuning.weight_offset;
    // Times 10 turns points into tenths; a negative gain counts as 0.
    const double gain = std::max((q * k) * 10.0, 0.0);
    const std::int32_t old = tenths.values[i];
    tenths.values[i] = soft_capped_rating(old, gain, tuning);
    const std::int32_t delta = tenths.values[i] - old;
    out.deltas.push_back(delta);
    weighted += static_cast<std::int64_t>(delta) * weights[i];
  }
  // The 1000 is 10 for tenths times the 100 used in `k`, so both terms are in overall points.
  out.ceiling = static_cast<double>(weighted) / 1000.0 - expected;
  return out;
}

}  // namespace hm::engine
