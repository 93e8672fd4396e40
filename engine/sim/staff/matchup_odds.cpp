/*
 * Turns the outcome weights of one batter against one pitcher into chances of reaching base,
 * striking out and homering. matchup_summary spreads the ball in play over the zones by the mix's
 * ground and air factors, averages the chance of reaching over the ball types of each zone, then
 * folds that into the whole plate appearance. average_lineup_odds repeats this for a list of
 * hitters, using the fatigue that rest_fatigue derives from readiness.
 */
#include "engine/sim/staff/matchup_odds.hpp"

#include <algorithm>

#include "engine/fmath.hpp"
#include "engine/sim/zones.hpp"

namespace hm::engine {

namespace {

constexpr double kMinInPlay = 0.05;

// Chance that a ball of one type puts the batter on base: a hit, else a
// fielding error, else beating the throw, else a throwing error.
double on_base(double hit, double error, double beat, double throw_error) {
  // Each later chance counts only for what the earlier ones left over: a hit of 0.243, an error of
  // 0.088 and a beaten throw of 0.08 give 0.243 + 0.757 * 0.161, about 0.365.
  return hit + (1 - hit) * (error + (1 - error) * (beat + (1 - beat) * throw_error));
}

}  // namespace

PaOdds matchup_summary(const PaMix& mix) {
  const double e = mix.hit;
  const double beat = std::min(0.5, 0.08 * fmath::exp(0.45 * mix.speed));
  const double ground_hit = std::min(0.9, 0.243 * e);
  const double line_hit = std::min(0.9, 0.698 * e);
  const double popup_hit = std::min(0.9, 0.02 * e);
  const double fly_hit = std::min(0.9, 0.189 * e);
  const double line = on_base(line_hit, 0.022, 0, 0);

  double total_weight = 0;
  for (const Zone& z : kZones) total_weight += z.base_weight * (z.infield ? mix.ground : mix.air);
  double h = 0;
  for (const Zone& z : kZones) {
    const double share = z.base_weight * (z.infield ? mix.ground : mix.air) / total_weight;
    double reach = 0;
    if (z.infield) {
      reach = kInfieldTypes[0] * on_base(ground_hit, 0.088, beat, z.throw_error) +
              kInfieldTypes[1] * line + kInfieldTypes[2] * on_base(popup_hit, 0.022, 0, 0);
    } else {
      reach = kOutfieldTypes[0] * on_base(fly_hit, 0.022, 0, 0) + kOutfieldTypes[1] * line;
    }
    h += share * reach;
  }

  const double in_play = std::max(1 - mix.k - mix.bb - mix.hbp - mix.hr, kMinInPlay);
  // When the floor on balls in play applies, the parts add up to more than 1, so all of them are
  // divided by their real sum: 0.98 for the other outcomes plus 0.05 gives 1.03.
  const double total = mix.k + mix.bb + mix.hbp + mix.hr + in_play;
  return PaOdds{(mix.bb + mix.hbp + mix.hr + in_play * h) / total, mix.k / total, mix.hr / total};
}

// A readiness of 80 per cent costs 3 rating points.
double rest_fatigue(const Pitcher& pitcher) { return (100.0 - pitcher.readiness.percent) * 0.15; }

PaOdds average_lineup_odds(std::span<const Hitter> hitters, const Pitcher& pitcher, bool home) {
  PaOdds sum;
  if (hitters.empty()) return sum;
  const double fatigue = rest_fatigue(pitcher);
  for (const Hitter& h : hitters) {
    const PaOdds odds = matchup_summary(pa_probabilities(h, pitcher, fatigue, home));
    sum.reach += odds.reach;
    sum.k += odds.k;
    sum.hr += odds.hr;
  }
  const auto n = static_cast<double>(hitters.size());
  return PaOdds{sum.reach / n, sum.k / n, sum.hr / n};
}

}  // namespace hm::engine
