/*
 * Settles identity first (names, hands, hometown, potential), then draws ratings as points around
 * the quality and shifts the weighted ones until their weighted mean is near it; the last loop
 * turns points into tenths. Apart from the glove roll, the draws share the generator passed in, so
 * statement order is part of the result: moving, adding or skipping a draw changes what follows
 * for the same seed.
 */
#include "engine/world/player_generation.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/position.hpp"
#include "engine/ratings.hpp"
#include "engine/rng.hpp"
#include "engine/world/hometown.hpp"
#include "engine/world/player_tables.hpp"

namespace hm::engine {
namespace {

using namespace player_tables;

constexpr double kSecondaryGloveChance = 0.12;
constexpr int kAimPasses = 4;

double clamp_points(double v) { return std::min(std::max(v, 20.0), 80.0); }

double drawn(Rng& rng, double mean, double sd) { return clamp_points(rng.normal() * sd + mean); }

// Walks the chances by subtraction, and the index it stops at is the Grade value. A roll of 7 is
// not below 2 and becomes 5, is not below 3 and becomes 2, then is below 5: index 2.
Grade draw_potential(Rng& rng) {
  double h = rng.uniform() * 100.0;
  for (std::size_t grade = 0; grade < kPotentialChances.size(); ++grade) {
    if (h < kPotentialChances[grade]) return static_cast<Grade>(grade);
    h -= kPotentialChances[grade];
  }
  return Grade::DMinus;
}

// Which unused glove, if any, the player also fields; reads a side generator
// seeded from a copy of `rng`, so `rng` itself does not move.
std::size_t secondary_glove(Position position, const Rng& rng) {
  constexpr std::size_t kNone = kHittingRatingCount;  // no rating index
  Rng copy = rng;
  Rng gloves = Rng::with_stream(copy.next_u64(), streams::gloves);
  if (!(gloves.uniform() < kSecondaryGloveChance)) return kNone;
  const std::span<const std::int32_t> weights = rating_weights(position);
  std::array<std::size_t, 2> candidates{};
  std::int32_t count = 0;
  if (weights[kIfGlove] == 0) candidates[count++] = kIfGlove;
  if (weights[kOfGlove] == 0) candidates[count++] = kOfGlove;
  // With one candidate the range is 0 to 0. There must be at least one, so a hitter's position has
  // to leave one of these two gloves unweighted.
  return candidates[static_cast<std::size_t>(gloves.range(0, count - 1))];
}

}  // namespace

Hand draw_throws(Position position, Rng& rng) {
  return rng.uniform() < kLeftHandedChance[index_of(position)] ? Hand::L : Hand::R;
}

// A roll of 0.30 gives L to a left-handed thrower but S to a right-handed one, being past 0.29 and
// under 0.34.
Hand draw_bats(Hand throws, Rng& rng) {
  const double u = rng.uniform();
  const bool lefty = throws == Hand::L;
  if (u < (lefty ? 0.88 : 0.29)) return Hand::L;
  if (u < (lefty ? 0.92 : 0.34)) return Hand::S;
  return Hand::R;
}

Player generate_player(const WorldData& world, Position position, double quality,
                       std::int32_t hs_class, const CumulativeWeights& local, Rng& rng) {
  Player player;
  player.position = position;
  player.hs_class = hs_class;
  player.first_name = draw_cumulative(world.first_names, rng);
  player.last_name = draw_cumulative(world.last_names, rng);
  player.throws = draw_throws(position, rng);
  player.bats = draw_bats(player.throws, rng);
  const City& home = draw_hometown(world, local, rng);
  player.hometown = home.city;
  player.home_state = home.state;
  player.home_lat = home.lat;
  player.home_lon = home.lon;
  player.potential = draw_potential(rng);

  const bool pitcher = is_pitcher_position(position);
  const std::size_t secondary = pitcher ? kHittingRatingCount : secondary_glove(position, rng);

  const double q = std::min(78.0, std::max(25.0, quality));
  const std::span<const std::int32_t> weights = rating_weights(position);
  const std::size_t count = weights.size();
  std::array<double, kHittingRatingCount> value{};
  if (pitcher) {
    for (std::size_t i = 0; i < count; ++i) value[i] = drawn(rng, weights[i] > 0 ? q : q - 8.0, 7.0);
  } else {
    const HitterOffsets& off = kHitterOffsets[index_of(position)];
    const double glove = off.glove;
    // At q 50 the mean is 28; from q 62 up it stays at 40.
    const double unused_glove = std::min(q - 22.0, 40.0);
    // Only a negative glove offset counts: at q 50 a first baseman gets 35 and a shortstop 45.
    const double secondary_mean = std::min(glove, 0.0) + (q - 5.0);
    value[kContact] = drawn(rng, off.contact + q, 7.0);
    value[kPower] = drawn(rng, off.power + q, 7.0);
    value[kEye] = drawn(rng, off.eye + q, 7.0);
    value[kSpeed] = drawn(rng, off.speed + q, 7.0);
    value[kCGlove] = weights[kCGlove] > 0 ? drawn(rng, q + glove, 7.0) : drawn(rng, 22.0, 3.0);
    for (std::size_t g : {kIfGlove, kOfGlove}) {
      // Each branch takes one normal, so the glove roll changes this value without shifting later
      // draws.
      if (weights[g] > 0) {
        value[g] = drawn(rng, glove + q, 7.0);
      } else if (secondary == g) {
        value[g] = drawn(rng, secondary_mean, 7.0);
      } else {
        value[g] = drawn(rng, unused_glove, 5.0);
      }
    }
    value[kArm] = drawn(rng, off.arm + q, 7.0);
  }

  // Pull the weighted overall towards q; unweighted ratings stay as drawn.
  for (int pass = 0; pass < kAimPasses; ++pass) {
    double s = 0.0;
    for (std::size_t i = 0; i < count; ++i) s += static_cast<double>(weights[i]) * value[i];
    // Dividing by 100 treats the weights as percentages: a sum of 4700 at q 50 gives a shift of 3.
    // Clamping can swallow part of a shift, so later passes measure again and move the ratings
    // that still have room.
    const double d = s / -100.0 + q;
    for (std::size_t i = 0; i < count; ++i) {
      if (weights[i] > 0) value[i] = clamp_points(value[i] + d);
    }
  }

  player.ratings.count = static_cast<std::uint8_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    player.ratings.values[i] = static_cast<std::int32_t>(std::round(value[i] * 10.0));
  }
  return player;
}

}  // namespace hm::engine
