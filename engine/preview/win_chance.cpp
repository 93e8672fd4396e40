/*
 * Puts the rating gap plus a home edge through a logistic curve.
 */
#include "engine/preview/win_chance.hpp"

#include "engine/fmath.hpp"

namespace hm::engine {

namespace {

constexpr double kRatingScale = 0.226;
constexpr double kHomeEdge = 0.149;

}  // namespace

double home_win_chance_by_rating(double home_rating, double away_rating) {
  // The scale cancels team_rating's division by 0.226, so one lineup point shifts x by 0.106.
  const double x = (home_rating - away_rating) * kRatingScale + kHomeEdge;
  return 1.0 / (1.0 + fmath::exp(-x));
}

double home_win_chance(const TeamStrength& away, const TeamStrength& home) {
  return home_win_chance_by_rating(team_rating(home), team_rating(away));
}

}  // namespace hm::engine
