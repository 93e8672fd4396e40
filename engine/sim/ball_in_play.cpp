/*
 * Turns one ball in play into a batted ball. Weighted draws pick the zone and the ball type, the
 * ratings of the zone's fielder set the chances of a hit, an error and an infield single, and
 * uniforms then settle these one after another until a result is fixed. Beside the result it works
 * out the runs and outs expected of the play, and range, throwing and oaa hold the gap to what
 * happened. The credits are only returned here, so the caller has to apply them.
 */
#include "engine/sim/ball_in_play.hpp"

#include <algorithm>
#include <array>

#include "engine/fmath.hpp"
#include "engine/sim/fielding.hpp"
#include "engine/sim/zones.hpp"

namespace hm::engine {

BattedBall field_ball(SimGame& game, const PaMix& mix) {
  Rng& rng = *game.rng;
  std::array<double, 7> weights{};
  for (std::size_t z = 0; z < kZones.size(); ++z) {
    weights[z] = kZones[z].base_weight * (kZones[z].infield ? mix.ground : mix.air);
  }
  const Zone& zone = kZones[rng.weighted_index(weights)];
  BattedBall ball;
  ball.zone = zone.fielder;
  if (zone.infield) {
    static constexpr BallType kTypes[] = {BallType::ground, BallType::line, BallType::popup};
    ball.type = kTypes[rng.weighted_index(kInfieldTypes)];
  } else {
    ball.type = rng.weighted_index(kOutfieldTypes) == 0 ? BallType::fly : BallType::line;
  }

  // When nobody is found at the position all three stay 0, so the exp() factors that depend only
  // on the fielder become 1 and the base rates stand.
  double glove = 0, fspd = 0, farm = 0;
  if (const Fielder* f = game.fielding().fielder_at(zone.fielder)) {
    glove = primed(effective_glove(f->hitter, zone.fielder));
    fspd = primed(f->hitter.ratings[HitterRating::speed]);
    farm = primed(f->hitter.ratings[HitterRating::arm]);
  }
  const double range = zone.range_speed * fspd + zone.range_glove * glove;
  const double e = mix.hit;
  const bool ground = ball.type == BallType::ground;

  double hit = 0, beat = 0, fielding_error = 0, throwing_error = 0;
  switch (ball.type) {
    // A higher range shrinks the hit chance: with e = 1, range 0 gives 0.243 and range 0.2 gives
    // about 0.199. Line drives below feel only a third of the range, popups none.
    case BallType::ground:
      hit = std::min(0.9, 0.243 * e * fmath::exp(-range));
      beat = std::min(0.5, 0.08 * fmath::exp(0.45 * mix.speed - zone.throw_arm * farm));
      fielding_error = 0.088 * fmath::exp(-0.35 * glove);
      throwing_error = zone.throw_error * fmath::exp(-0.35 * farm);
      break;
    case BallType::line:
      hit = std::min(0.9, 0.698 * e * fmath::exp(-range / 3));
      fielding_error = 0.022 * fmath::exp(-0.35 * glove);
      break;
    case BallType::popup:
      hit = std::min(0.9, 0.02 * e);
      fielding_error = 0.022 * fmath::exp(-0.35 * glove);
      break;
    case BallType::fly:
      hit = std::min(0.9, 0.189 * e * fmath::exp(-range));
      fielding_error = 0.022 * fmath::exp(-0.35 * glove);
      break;
  }

  // What an average play on this ball was worth, for the fielder's credit.
  const double d_out = mix.double_out;
  const double t_out = mix.triple;
  double hit_value = run_value::single;
  // Only grounders to first or third can become doubles, so their hit value is a blend: with
  // double_in = 0.2 it is 0.549 * 0.8 + 0.883 * 0.2, about 0.616.
  if (ground && (zone.fielder == Position::B1 || zone.fielder == Position::B3)) {
    hit_value = run_value::single * (1 - mix.double_in) + run_value::double_ * mix.double_in;
  } else if (!zone.infield) {
    hit_value = run_value::single * std::max(0.0, 1 - d_out - t_out) + run_value::double_ * d_out +
                run_value::triple * t_out;
  }
  const double out_value = ground ? run_value::ground_out : run_value::air_out;
  const double fielded = run_value::single * beat +
                         (1 - beat) * (zone.throw_error * run_value::error +
                                       (1 - zone.throw_error) * out_value);
  // These error rates leave out the fielder's own glove, so one who errs less often than 0.088 or
  // 0.022 gains range credit over many balls.
  const double avg_error = ground ? 0.088 : 0.022;
  const double expected = hit_value * hit + (1 - hit) * (avg_error * run_value::error +
                                                         (1 - avg_error) * fielded);
  const double expected_outs = (1 - zone.throw_error) * (1 - beat) * (1 - avg_error) * (1 - hit);

  if (rng.uniform() < hit) {
    // Run values are from the batting side's view, so expected minus actual is negative when the
    // play hurt the defence. For outs, an expectation of 0.7 costs 0.7 on a hit and earns 0.3 on
    // an out.
    ball.range = expected - hit_value;
    ball.oaa = -expected_outs;
    if (!zone.infield) {
      const std::array<double, 3> kinds = {std::max(0.0, 1 - d_out - t_out), d_out, t_out};
      static constexpr PaOutcome kKinds[] = {PaOutcome::single, PaOutcome::double_,
                                             PaOutcome::triple};
      ball.outcome = kKinds[rng.weighted_index(kinds)];
      ball.outfielder = zone.fielder;
      return ball;
    }
    ball.outcome = PaOutcome::single;
    switch (zone.fielder) {
      case Position::B1:
        ball.outfielder = Position::RF;
        break;
      case Position::B2:
        ball.outfielder = rng.uniform() < 0.5 ? Position::CF : Position::RF;
        break;
      case Position::SS:
        ball.outfielder = rng.uniform() < 0.5 ? Position::LF : Position::CF;
        break;
      default:
        ball.outfielder = Position::LF;
        break;
    }
    // The uniform comes last in the condition so that it is drawn only for these balls; another
    // order would shift every later draw of the game.
    if (ground && (zone.fielder == Position::B1 || zone.fielder == Position::B3) &&
        rng.uniform() < mix.double_in) {
      ball.outcome = PaOutcome::double_;
    }
    return ball;
  }

  if (rng.uniform() < fielding_error) {
    ball.outcome = PaOutcome::reached_on_error;
    ball.range = expected - run_value::error;
    ball.oaa = -expected_outs;
    return ball;
  }

  // Range credit is settled once the ball is fielded cleanly; what the play becomes after that
  // goes to throwing.
  ball.range = expected - fielded;
  if (!ground) {
    ball.outcome = ball.type == BallType::line ? PaOutcome::line_out : PaOutcome::fly_out;
    ball.throwing = fielded - run_value::air_out;
    ball.oaa = 1 - expected_outs;
    return ball;
  }
  if (rng.uniform() < beat) {
    ball.outcome = PaOutcome::single;
    ball.infield_single = true;
    ball.throwing = fielded - run_value::single;
    ball.oaa = -expected_outs;
  } else if (rng.uniform() < throwing_error) {
    ball.outcome = PaOutcome::reached_on_error;
    ball.throwing = fielded - run_value::error;
    ball.oaa = -expected_outs;
  } else {
    ball.outcome = PaOutcome::ground_out;
    ball.throwing = fielded - run_value::ground_out;
    ball.oaa = 1 - expected_outs;
  }
  return ball;
}

}  // namespace hm::engine
