/*
 * Turns ratings into outcome weights, each a base rate times an exponential of rating steps from
 * 50 and, for some, a factor for handedness. Fatigue reaches the weights as points taken off the
 * pitcher's ratings.
 */
#include "engine/sim/pa_model.hpp"

#include <algorithm>

#include "engine/fmath.hpp"

namespace hm::engine {

namespace {
constexpr double kHomeBonus = 2.0;
}

double pitcher_fatigue(const GamePitchingLine& line) {
  // Guards the unsigned subtraction, which would wrap for a budget under 20.
  const std::uint32_t fresh = line.budget > 20 ? line.budget - 20 : 0;
  const std::uint32_t excess = line.pitches > fresh ? line.pitches - fresh : 0;
  const double unready = 0.15 * (100.0 - line.pitcher.readiness.percent);
  // A budget of 90 with 80 pitches is 10 past the fresh 70, giving 5 points; readiness of 80
  // percent adds 3, for 8.
  return std::min(25.0, std::min(25.0, 0.5 * excess) + unready);
}

PaMix pa_probabilities(const Hitter& batter, const Pitcher& pitcher, double fatigue, bool home) {
  using H = HitterRating;
  using P = PitcherRating;
  const double h = home ? kHomeBonus : 0.0;
  // The home bonus raises contact and power only.
  const double con = (batter.ratings[H::contact] + h - 50.0) / 10.0;
  const double pow = (batter.ratings[H::power] + h - 50.0) / 10.0;
  const double eye = primed(batter.ratings[H::eye]);
  const double spd = primed(batter.ratings[H::speed]);
  // Ten points of fatigue cost one full step here; iq is left untouched.
  const double fb = (pitcher.ratings[P::fastball] - fatigue - 50.0) / 10.0;
  const double off = (pitcher.ratings[P::offspeed] - fatigue - 50.0) / 10.0;
  const double ctl = (pitcher.ratings[P::control] - fatigue - 50.0) / 10.0;
  const double iq = primed(pitcher.ratings[P::iq]);
  const double stuff = 0.55 * fb + 0.45 * off;
  // A switch hitter never counts as same-handed.
  const bool same = batter.bats == pitcher.throws && batter.bats != Hand::S;

  PaMix m;
  // With every rating at 50, no fatigue and an away batter, this is 0.2206 x 1.1 = 0.243
  // same-handed and 0.210 otherwise.
  m.k = 0.2206 * fmath::exp(0.22 * stuff + 0.05 * iq - 0.2 * con - 0.05 * eye) * (same ? 1.1 : 0.95);
  m.bb = 0.1078 * fmath::exp(0.25 * eye - 0.25 * ctl - 0.05 * iq) * (same ? 0.92 : 1.03);
  m.hbp = 0.024 * fmath::exp(-0.2 * ctl);
  m.hr = 0.0222 * fmath::exp(0.4 * pow - 0.15 * fb - 0.08 * iq) * (same ? 0.85 : 1.07);
  m.hit = fmath::exp(-0.06 * stuff + 0.02 * spd + 0.07 * con) * (same ? 0.96 : 1.02);
  m.speed = spd;
  m.double_in = 0.12 * fmath::exp(0.2 * pow + 0.05 * spd);
  m.double_out = 0.31 * fmath::exp(0.2 * pow + 0.05 * spd);
  m.triple = 0.05 * fmath::exp(0.35 * spd);
  m.ground = fmath::exp(-0.12 * pow);
  m.air = fmath::exp(0.12 * pow);
  return m;
}

}  // namespace hm::engine
