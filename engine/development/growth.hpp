// Yearly growth of one player's ratings, and the soft ceiling that growth and training
// picks share.
#pragma once

#include <cstdint>

#include "engine/grade.hpp"
#include "engine/position.hpp"
#include "engine/ratings.hpp"

namespace hm::engine {

class Rng;

struct GrowthTuning {
  double spread = 0.5;          // width of the random roll
  double weight_offset = 5.0;   // added to every position weight when a gain is split
  double training_gain = 2.5;   // points of one training pick before its factors
  double soft_cap = 65.0;       // points above which growth slows
  double past_cap_rate = 0.2;   // share of a gain that still applies past the slow zone
};

inline constexpr GrowthTuning kGrowthTuning{};

// The rating (tenths) after a raw gain of `gain` tenths: in full up to the soft cap, on an
// exponential slow zone up to 800 - past_cap_rate x (800 - cap), at the past-cap rate
// beyond; rounded half away from zero, kept within 200..800 and never below `old_tenths`.
std::int32_t soft_capped_rating(std::int32_t old_tenths, double gain, const GrowthTuning& tuning);

struct PlayerGrowth {
  Ratings deltas;        // new minus old, tenths, in set order; never negative
  double roll = 1.0;     // the roll factor 1 + r, in [0.5, 1.5)
  double ceiling = 0.0;  // overall points the caps took back (zero or below, up to rounding)
};

// Grows `tenths` (the position's rating set, in tenths) in place. The expected overall gain
// is multiplier x (12 - potential index) x 0.5 x roll, split over the ratings by position
// weight plus the offset. Draws exactly two uniforms from `rng`. A list that is not the
// position's set panics.
PlayerGrowth develop_player(Ratings& tenths, Position position, Grade potential, double multiplier,
                            const GrowthTuning& tuning, Rng& rng);

// The roll factor of two uniforms: 1 + (u1 + u2 - 1) x spread. Two draws.
double growth_roll(const GrowthTuning& tuning, Rng& rng);

}  // namespace hm::engine
