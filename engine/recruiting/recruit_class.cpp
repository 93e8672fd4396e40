/*
 * Builds a recruit class from the seed and year, then orders any class for display and scoring.
 * Generation runs in two passes over one generator: the first makes all the players, the second
 * draws a noisy score for each, and the sorted scores become stars. Ranking is separate and takes
 * stars as given, so it can be repeated without touching the generator. Both sort index lists
 * rather than the recruits, which keeps results in the callers' order.
 */
#include "engine/recruiting/recruit_class.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "engine/ratings.hpp"
#include "engine/recruiting/numbers.hpp"
#include "engine/recruiting/scouting.hpp"
#include "engine/rng.hpp"
#include "engine/world/player_generation.hpp"

namespace hm::engine {

namespace {

// Shares of the class by position, out of 34, in Position order.
constexpr std::array<double, kPositionCount> kPositionWeights = {3, 2, 2, 2, 2, 2, 2, 2, 1, 7, 9};
constexpr double kWeightTotal = 34.0;
constexpr double kQualityMean = 44.0;
constexpr double kQualitySd = 7.0;

Position draw_class_position(Rng& rng) {
  double x = kWeightTotal * rng.uniform();
  // Walks the weights, subtracting each one passed: x = 4 leaves 1 after the first weight of 3 and
  // lands on the second position. The last position takes whatever remains, so rounding cannot run
  // off the end.
  for (std::size_t p = 0; p + 1 < kPositionCount; ++p) {
    if (x < kPositionWeights[p]) return static_cast<Position>(p);
    x -= kPositionWeights[p];
  }
  return Position::RP;
}

std::int32_t generated_ovr(const Player& player) {
  Ratings points;
  for (std::int32_t tenths : player.ratings) points.push_back(tenths_to_points(tenths));
  return overall_rating(player.position, points);
}

std::uint8_t stars_at(std::size_t place, std::uint64_t n) {
  const double size = static_cast<double>(n);
  // Cuts are rounded places counted from 0. With n = 200 they fall at 6, 24, 70 and 140, so places
  // 0 to 5 get five stars; a class under 17 has no five-star recruit.
  const auto cut = [&](double share) { return static_cast<std::size_t>(std::round(share * size)); };
  if (place < cut(0.03)) return 5;
  if (place < cut(0.12)) return 4;
  if (place < cut(0.35)) return 3;
  if (place < cut(0.70)) return 2;
  return 1;
}

}  // namespace

std::uint64_t recruit_class_size(std::int64_t open_spots) {
  const double n = std::round(1.25 * static_cast<double>(open_spots));
  // Halves round away from zero, so 10 spots give 12.5 and then 13. The test comes before the cast
  // because a negative double has no defined unsigned value.
  return n > 0 ? static_cast<std::uint64_t>(n) : 0;
}

std::vector<GeneratedRecruit> generate_class_recruits(const WorldData& world, std::int64_t seed,
                                                      std::int64_t year, std::uint64_t n) {
  Rng rng(seed_hash(static_cast<std::uint64_t>(seed), tags::recruit_class, year));
  std::vector<GeneratedRecruit> out;
  out.reserve(n);
  for (std::uint64_t i = 0; i < n; ++i) {
    const Position position = draw_class_position(rng);
    const double quality = rng.normal() * kQualitySd + kQualityMean;
    out.push_back({generate_player(world, position, quality, static_cast<std::int32_t>(year),
                                   world.city_weights, rng),
                   1});
  }
  std::vector<double> scores;
  scores.reserve(n);
  for (const GeneratedRecruit& r : out) {
    // Two named draws fix which normal is a and which is b; calls inside one expression could be
    // evaluated in either order.
    const double a = rng.normal();
    const double b = rng.normal();
    const double grade = static_cast<double>(static_cast<std::uint8_t>(r.player.potential));
    // Lower potential values add more, and b scales that bonus: a value of 2 adds 10 at b = 0 and
    // 17.5 at b = 1.
    scores.push_back(generated_ovr(r.player) + 3.0 * a + (12.0 - grade) * (1.0 + 0.75 * b));
  }
  std::vector<std::size_t> order(out.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return total_greater(scores[x], scores[y]); });
  for (std::size_t place = 0; place < order.size(); ++place) out[order[place]].stars = stars_at(place, n);
  return out;
}

ClassRanks rank_class(std::int64_t seed, std::span<const ClassRecruit> recruits) {
  std::vector<std::int32_t> keys;
  keys.reserve(recruits.size());
  for (const ClassRecruit& r : recruits) {
    const RatingRange band = rough_ovr_band(seed, r.id, r.ovr);
    // Twice the band's middle, which avoids halves: a band of 56 to 66 gives 122.
    keys.push_back(band.lo + band.hi);
  }
  std::vector<std::size_t> order(recruits.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (recruits[a].stars != recruits[b].stars) return recruits[a].stars > recruits[b].stars;
    if (keys[a] != keys[b]) return keys[a] > keys[b];
    // The id settles full ties, so std::sort gives one result whatever the input order, as long as
    // ids differ.
    return recruits[a].id < recruits[b].id;
  });
  ClassRanks ranks;
  ranks.national.assign(recruits.size(), 0);
  ranks.position.assign(recruits.size(), 0);
  std::array<std::int64_t, kPositionCount> seen{};
  for (std::size_t place = 0; place < order.size(); ++place) {
    const std::size_t i = order[place];
    ranks.national[i] = static_cast<std::int64_t>(place + 1);
    // Counting in national order makes the position ranks agree with the national ones.
    ranks.position[i] = ++seen[index_of(recruits[i].position)];
  }
  return ranks;
}

double class_points(std::int64_t national_rank) {
  return 100.0 * std::pow(0.997, static_cast<double>(std::max<std::int64_t>(national_rank, 1) - 1));
}

}  // namespace hm::engine
