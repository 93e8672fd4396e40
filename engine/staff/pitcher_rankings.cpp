/*
 * Turns a pitcher's ratings into one number per role and sorts index lists by it. Season orders
 * use the plain ratings, while game-day orders first take readiness into account. The sorts share
 * one helper that computes each key once and returns indices into the caller's pitcher list, so
 * results are meaningful only with that list. Where availability matters, the list is split first
 * and each part sorted alone, so a high value cannot lift an unavailable pitcher over an available
 * one.
 */
#include "engine/staff/pitcher_rankings.hpp"

#include <algorithm>
#include <array>
#include <numeric>

#include "engine/staff/stable_order.hpp"

namespace hm::engine {

namespace {

constexpr double kListedBonus = 3.0;
constexpr std::size_t kRotationSize = 4;

// Weights of stamina, fastball, offspeed, control, iq.
constexpr std::array<int, 5> kStarterWeights = {8, 33, 19, 26, 14};
// Both weight rows sum to 100, so dividing by 100 gives a weighted mean on the ratings' own scale.
constexpr std::array<int, 5> kRelieverWeights = {3, 33, 19, 30, 15};

const std::array<int, 5>& weights(PitchingRole role) {
  return role == PitchingRole::starter ? kStarterWeights : kRelieverWeights;
}

Position listed_for(PitchingRole role) {
  return role == PitchingRole::starter ? Position::SP : Position::RP;
}

std::vector<std::size_t> all_indices(std::size_t n) {
  std::vector<std::size_t> indices(n);
  std::iota(indices.begin(), indices.end(), 0);
  return indices;
}

// Keys are stored by pitcher index, not by place in the list, because the sort looks them up
// through the indices. Entries for pitchers outside the list stay 0 and are not read. Every index
// must be below pitchers.size().
template <typename Key>
std::vector<std::size_t> ordered(std::vector<std::size_t> indices,
                                 std::span<const Pitcher> pitchers, Key key) {
  std::vector<double> keys(pitchers.size());
  for (std::size_t i : indices) keys[i] = key(pitchers[i]);
  order_by_key_desc(indices, keys);
  return indices;
}

}  // namespace

double role_rating(const Pitcher& p, PitchingRole role) {
  const auto& w = weights(role);
  double sum = 0;
  for (std::size_t i = 0; i < w.size(); ++i) sum += w[i] * p.ratings[i];
  return sum / 100;
}

double role_value(const Pitcher& p, PitchingRole role) {
  return role_rating(p, role) + (p.listed == listed_for(role) ? kListedBonus : 0.0);
}

double day_value(const Pitcher& p, PitchingRole role) {
  return day_rating(p, role) + (p.listed == listed_for(role) ? kListedBonus : 0.0);
}

double day_rating(const Pitcher& p, PitchingRole role) {
  using R = PitcherRating;
  const auto& w = weights(role);
  const double percent = p.readiness.percent;
  // At 50 percent f is 7.5 and the stamina scale is 0.7. A starter with stamina 60 then loses 78 *
  // 7.5 / 100 = 5.85 points on his three pitch ratings and 8 * 60 * 0.3 / 100 = 1.44 on stamina,
  // 7.29 in all. At 100 percent f is 0 and the scale is 1. The iq term does not change with
  // readiness.
  const double f = (100 - percent) * 0.15;
  const double scale = 0.4 + 0.6 * percent / 100;
  const double sum = w[0] * p.ratings[R::stamina] * scale + w[1] * (p.ratings[R::fastball] - f) +
                     w[2] * (p.ratings[R::offspeed] - f) + w[3] * (p.ratings[R::control] - f) +
                     w[4] * p.ratings[R::iq];
  return sum / 100;
}

std::vector<std::size_t> sort_by_role_value(std::vector<std::size_t> indices,
                                            std::span<const Pitcher> pitchers, PitchingRole role) {
  return ordered(std::move(indices), pitchers,
                 [&](const Pitcher& p) { return role_value(p, role); });
}

std::vector<std::size_t> pick_rotation(std::span<const Pitcher> pitchers) {
  std::vector<std::size_t> order =
      sort_by_role_value(all_indices(pitchers.size()), pitchers, PitchingRole::starter);
  if (order.size() > kRotationSize) order.resize(kRotationSize);
  return order;
}

std::vector<std::size_t> rank_bullpen(std::span<const Pitcher> pitchers,
                                      std::span<const std::size_t> rotation) {
  std::vector<std::size_t> rest;
  // Walking the indices upward leaves pitchers of equal reliever value in roster order after the
  // stable sort.
  for (std::size_t i = 0; i < pitchers.size(); ++i) {
    if (std::find(rotation.begin(), rotation.end(), i) == rotation.end()) rest.push_back(i);
  }
  return sort_by_role_value(std::move(rest), pitchers, PitchingRole::reliever);
}

std::vector<std::size_t> sort_pitchers_for_start(std::vector<std::size_t> indices,
                                                 std::span<const Pitcher> pitchers) {
  return ordered(std::move(indices), pitchers,
                 [](const Pitcher& p) { return day_value(p, PitchingRole::starter); });
}

std::vector<std::size_t> day_bullpen_order(std::vector<std::size_t> indices,
                                           std::span<const Pitcher> pitchers) {
  // Resting pitchers are moved behind the available ones rather than dropped, so the result holds
  // every index passed in.
  std::vector<std::size_t> available;
  std::vector<std::size_t> resting;
  for (std::size_t i : indices)
    (pitchers[i].readiness.relief_available ? available : resting).push_back(i);
  const auto by_value = [](const Pitcher& p) { return day_value(p, PitchingRole::reliever); };
  available = ordered(std::move(available), pitchers, by_value);
  resting = ordered(std::move(resting), pitchers, by_value);
  available.insert(available.end(), resting.begin(), resting.end());
  return available;
}

std::vector<std::size_t> start_candidate_order(std::span<const Pitcher> pitchers) {
  std::vector<std::size_t> fit;
  std::vector<std::size_t> unfit;
  for (std::size_t i = 0; i < pitchers.size(); ++i)
    (pitchers[i].readiness.start_available ? fit : unfit).push_back(i);
  // The rating without the listing bonus is used here, so a reliever with the better rating today
  // is listed above a listed starter in the same group.
  const auto by_rating = [](const Pitcher& p) { return day_rating(p, PitchingRole::starter); };
  fit = ordered(std::move(fit), pitchers, by_rating);
  unfit = ordered(std::move(unfit), pitchers, by_rating);
  fit.insert(fit.end(), unfit.begin(), unfit.end());
  return fit;
}

}  // namespace hm::engine
