#include "engine/preview/win_chance.hpp"

#include "engine/fmath.hpp"

namespace hm::engine {

namespace {

constexpr double kRatingScale = 0.226;
constexpr double kHomeEdge = 0.149;

}  // namespace

double home_win_chance(const TeamStrength& away, const TeamStrength& home) {
  const double x = (team_rating(home) - team_rating(away)) * kRatingScale + kHomeEdge;
  return 1.0 / (1.0 + fmath::exp(-x));
}

}  // namespace hm::engine
