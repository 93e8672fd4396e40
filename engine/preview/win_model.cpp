/*
 * Logistic win chance from two ratings; a home side 10 points better has x = 2.409, about 0.92.
 */
#include "engine/preview/win_model.hpp"

#include "engine/fmath.hpp"

namespace hm::engine {

namespace {

constexpr double kPointWeight = 0.226;
constexpr double kHomeEdge = 0.149;

}  // namespace

double home_win_chance(double home_rating, double away_rating) {
  const double x = kPointWeight * (home_rating - away_rating) + kHomeEdge;
  return 1.0 / (1.0 + fmath::exp(-x));
}

}  // namespace hm::engine
