/*
 * Moves the runners and books the outs, runs and fielding credits of one plate-appearance outcome.
 * handle_outcome picks a helper for the outcome; forced moves are made directly, while a try for
 * an extra base goes through try_extra_base, which draws the send and the throw, and
 * place_after_try, which puts the runner on a base or scores him. The helpers share the game's
 * bases and outs, so the lead runner is handled first and later steps look at the outs and the
 * bases again, since a try can add an out or leave a base taken.
 */
#include "engine/sim/base_running.hpp"

#include <algorithm>

#include "engine/fmath.hpp"
#include "engine/sim/fielding.hpp"
#include "engine/sim/game_ops.hpp"
#include "engine/sim/pa_model.hpp"

namespace hm::engine {

namespace {

constexpr int kHomePlate = 4;

// Share of the outfielder's arm that counts, both in holding the runner and in throwing him out.
// Any position but left and center field gets the full 1.0.
double outfield_weight(Position p) {
  if (p == Position::LF) return 0.55;
  if (p == Position::CF) return 0.75;
  return 1.0;
}

double runner_primed(const Runner& r) { return primed(r.speed); }

bool two_out(const SimGame& game) { return game.outs == 2; }

// A runner who took his base on a try ends up held, at the target, or out.
void place_after_try(SimGame& game, const Runner& runner, TryResult result, int hold, int target,
                     std::uint32_t batter_line) {
  // try_extra_base has already recorded this out and the caller has emptied the runner's base, so
  // nothing is left to place.
  if (result == TryResult::out) return;
  const int base = result == TryResult::held ? hold : target;
  if (base == kHomePlate) {
    score_run(game, runner, true, batter_line);
  } else {
    // Bases are numbered from 1 but stored from 0: third base is bases[2].
    game.bases[base - 1] = runner;
  }
}

void single_to_outfield(SimGame& game, const BattedBall& ball, std::uint32_t batter_line,
                        const Runner& batter) {
  auto& bases = game.bases;
  if (bases[2]) {
    const Runner r = *bases[2];
    bases[2].reset();
    score_run(game, r, true, batter_line);
  }
  if (bases[1]) {
    const Runner r = *bases[1];
    bases[1].reset();
    // Two outs make the send likelier: with a speed term of 0 the rate rises from 0.64 to 0.89.
    const double c = 0.64 + 0.04 * runner_primed(r) + (two_out(game) ? 0.25 : 0.0);
    // The base sum the others will have after the hit: the batter on first (1) and, if first was
    // occupied, that runner on second (2).
    const int others = bases[0] ? 3 : 1;
    const TryResult t =
        try_extra_base(game, runner_primed(r), ball.outfielder, c, 0.04, others, 3, kHomePlate);
    place_after_try(game, r, t, 3, kHomePlate, batter_line);
  }
  // The try for home may have made the third out, in which case no further try is drawn.
  if (game.outs < 3 && bases[0]) {
    const Runner r = *bases[0];
    bases[0].reset();
    // A runner held at third blocks the base, so this one stops at second without a draw.
    if (bases[2]) {
      bases[1] = r;
    } else {
      const double by_field = ball.outfielder == Position::LF   ? 0.15
                              : ball.outfielder == Position::CF ? 0.32
                                                                : 0.42;
      const double c = by_field + 0.04 * runner_primed(r) + (two_out(game) ? 0.1 : 0.0);
      const TryResult t = try_extra_base(game, runner_primed(r), ball.outfielder, c, 0.04, 1, 2, 3);
      place_after_try(game, r, t, 2, 3, batter_line);
    }
  }
  bases[0] = batter;
}

void double_hit(SimGame& game, const BattedBall& ball, std::uint32_t batter_line,
                const Runner& batter) {
  auto& bases = game.bases;
  // Third scores before second, and neither needs a draw; only the runner from first has to try
  // for home, with the batter on second as the other runner (base sum 2).
  for (int base : {2, 1}) {
    if (bases[base]) {
      const Runner r = *bases[base];
      bases[base].reset();
      score_run(game, r, true, batter_line);
    }
  }
  if (bases[0]) {
    const Runner r = *bases[0];
    bases[0].reset();
    const double c = 0.46 + 0.05 * runner_primed(r) + (two_out(game) ? 0.25 : 0.0);
    const TryResult t =
        try_extra_base(game, runner_primed(r), ball.outfielder, c, 0.04, 2, 3, kHomePlate);
    place_after_try(game, r, t, 3, kHomePlate, batter_line);
  }
  bases[1] = batter;
}

void clear_bases_scoring(SimGame& game, std::uint32_t batter_line) {
  for (int base : {2, 1, 0}) {
    if (game.bases[base]) {
      const Runner r = *game.bases[base];
      game.bases[base].reset();
      score_run(game, r, true, batter_line);
    }
  }
}

PlayEvent fly_out(SimGame& game, const BattedBall& ball, std::uint32_t batter_line) {
  add_putout(game.fielding(), ball.zone);
  record_out(game);
  PlayEvent event = PlayEvent::fly_out;
  // A popup moves nobody and draws nothing.
  if (ball.type == BallType::popup) return event;
  auto& bases = game.bases;
  // The out was recorded first, so a fly for the third out gives no try. The runner's base is
  // emptied beforehand and filled again only if he is held.
  if (game.outs < 3 && bases[2]) {
    const Runner r = *bases[2];
    bases[2].reset();
    const int others = (bases[0] ? 1 : 0) + (bases[1] ? 2 : 0);
    const double c = 0.66 + 0.06 * runner_primed(r);
    const TryResult t = try_extra_base(game, runner_primed(r), ball.zone, c, 0.03, others, 3, kHomePlate);
    if (t == TryResult::advanced) {
      score_run(game, r, true, batter_line);
      // The plate appearance has already counted as an at-bat; a sacrifice fly takes that back.
      GameBattingLine& line = game.batting().lines[batter_line];
      ++line.sf;
      --line.ab;
      event = PlayEvent::sac_fly;
    } else if (t == TryResult::held) {
      bases[2] = r;
    }
  }
  // Tested again because the throw home may have ended the half-inning or the runner may still be
  // on third. With third empty, only a runner on first counts among the others.
  if (game.outs <= 2 && bases[1] && !bases[2]) {
    const Runner r = *bases[1];
    bases[1].reset();
    const int others = bases[0] ? 1 : 0;
    const TryResult t = try_extra_base(game, runner_primed(r), ball.zone, 0.31, 0.03, others, 2, 3);
    place_after_try(game, r, t, 2, 3, batter_line);
  }
  return event;
}

// A runner on third scores on the ground ball when he beats the play home.
void score_from_third_on_grounder(SimGame& game, std::uint32_t batter_line) {
  if (!game.bases[2]) return;
  const Runner r = *game.bases[2];
  // Draws only when third is occupied. A speed term of 0 scores half the time; a runner who does
  // not score simply stays on third.
  if (game.rng->uniform() < 0.5 + 0.05 * runner_primed(r)) {
    game.bases[2].reset();
    score_run(game, r, true, batter_line);
  }
}

PlayEvent ground_out(SimGame& game, const BattedBall& ball, std::uint32_t batter_line,
                     const Runner& batter) {
  auto& bases = game.bases;
  const Position f = ball.zone;
  // With two outs the play at first ends the half-inning, so no runner is looked at.
  if (game.outs == 2) {
    retire_at_first(game, f);
    return PlayEvent::ground_out;
  }
  if (!bases[0]) {
    retire_at_first(game, f);
    if (game.outs < 3) {
      score_from_third_on_grounder(game, batter_line);
      // Comes after the runner on third has had his chance, because second can move up only to an
      // empty third.
      if (bases[1] && !bases[2] && game.rng->uniform() < 0.6) {
        bases[2] = bases[1];
        bases[1].reset();
      }
    }
    return PlayEvent::ground_out;
  }

  SimSide& fld = game.fielding();
  // The middle infielder who takes the throw at second: the shortstop when the first or second
  // baseman fielded the ball, the second baseman otherwise.
  const Position pivot = (f == Position::B1 || f == Position::B2) ? Position::SS : Position::B2;
  double glove_term = 0;
  if (const Fielder* fielder = fld.fielder_at(f)) {
    glove_term = 0.02 * primed(effective_glove(fielder->hitter, f));
  }
  double arm_term = 0;
  if (const Fielder* p = fld.fielder_at(pivot)) {
    arm_term = 0.02 * primed(p->hitter.ratings[HitterRating::arm]);
  }
  const double base = std::min(0.7, std::max(0.15, 0.5 - 0.05 * primed(batter.speed)));
  // The chance is clamped a second time because the glove and arm terms can push it out of 0.15 to
  // 0.7 again.
  const double p_dp = std::min(0.7, std::max(0.15, base + glove_term + arm_term));
  const bool dp = game.rng->uniform() < p_dp;
  // The fielder and the pivot each take half of the gap between result and chance: at p_dp = 0.5 a
  // double play gives each 0.25 and a miss -0.25, about 0.157 runs either way after scaling,
  // before their own terms.
  const double d = 0.5 * ((dp ? 1.0 : 0.0) - p_dp);
  credit_fielder(fld, f, 0, (glove_term + d) * 0.628, 0);
  credit_fielder(fld, pivot, 0, 0, (arm_term + d) * 0.628);

  if (dp) {
    add_assist(fld, f);
    add_putout(fld, pivot);
    add_assist(fld, pivot);
    add_putout(fld, Position::B1);
    bases[0].reset();
    record_out(game);
    record_out(game);
    // Two-out grounders returned earlier, so this holds only when nobody was out before the play;
    // the other runners then each move up a base.
    if (game.outs < 3) {
      if (bases[2]) {
        const Runner r = *bases[2];
        bases[2].reset();
        // Passes false where the other ground-ball paths pass true: a run on a double play brings
        // the batter no RBI.
        score_run(game, r, false, batter_line);
      }
      if (bases[1]) {
        bases[2] = bases[1];
        bases[1].reset();
      }
    }
    return PlayEvent::double_play;
  }

  add_assist(fld, f);
  add_putout(fld, pivot);
  bases[0].reset();
  record_out(game);
  if (game.outs < 3) {
    // With first and second occupied everyone ahead is forced, so a runner on third scores without
    // a draw. With second empty he is not forced and has to beat the play home.
    if (bases[1]) {
      if (bases[2]) {
        const Runner r = *bases[2];
        bases[2].reset();
        score_run(game, r, true, batter_line);
      }
      bases[2] = bases[1];
      bases[1].reset();
    } else {
      score_from_third_on_grounder(game, batter_line);
    }
    bases[0] = batter;
  }
  return PlayEvent::fielders_choice;
}

}  // namespace

TryResult try_extra_base(SimGame& game, double runner_speed, Position outfielder, double send_rate,
                         double throw_factor, int others, int hold, int target) {
  SimSide& fld = game.fielding();
  double farm = 0;
  if (const Fielder* f = fld.fielder_at(outfielder)) {
    farm = primed(f->hitter.ratings[HitterRating::arm]);
  }
  const double w = outfield_weight(outfielder);
  const int o = game.outs;
  double re_hold = 0, re_safe = target == kHomePlate ? 1.0 : 0.0, re_out = 0;
  if (o <= 2) {
    // Worked example: nobody out, a runner from second tries for home with the batter on first
    // (others 1, hold 3). Holding is worth 2.051, scoring 1.149 + 1 = 2.149 and an out 0.697, so
    // gain is 0.098 and loss -1.354. The + 4 for a target other than home means third base, so
    // callers may pass only 3 or 4 as target.
    re_hold = kRunExpectancy[o][others + (1 << (hold - 1))];
    re_safe = target == kHomePlate ? kRunExpectancy[o][others] + 1 : kRunExpectancy[o][others + 4];
    re_out = o + 1 <= 2 ? kRunExpectancy[o + 1][others] : 0.0;
  }
  const double gain = re_safe - re_hold;
  const double loss = re_out - re_hold;
  // q0 and send0 are the throw and send chances with the arm term left at 0. The baseline built
  // from them is the expected run change against holding, the mark by which the outfielder is
  // credited.
  const double q0 = std::min(0.5, throw_factor * fmath::exp(-0.15 * runner_speed));
  const double send = std::min(0.98, std::max(0.02, send_rate - 0.05 * w * farm));
  const double send0 = std::min(0.98, std::max(0.02, send_rate));
  const double baseline = send0 * ((1 - q0) * gain + q0 * loss);

  if (game.rng->uniform() >= send) {
    // Holding changes nothing in run value, so the whole baseline is credited. The other two
    // results subtract their own loss or gain: an out has a negative loss and so raises the
    // credit.
    credit_fielder(fld, outfielder, 0, 0, baseline);
    return TryResult::held;
  }
  const double q = std::min(0.5, throw_factor * fmath::exp(0.3 * w * farm - 0.15 * runner_speed));
  if (game.rng->uniform() < q) {
    credit_fielder(fld, outfielder, 0, 0, baseline - loss);
    add_assist(fld, outfielder);
    add_putout(fld, target == kHomePlate ? Position::C : Position::B3);
    record_out(game);
    return TryResult::out;
  }
  credit_fielder(fld, outfielder, 0, 0, baseline - gain);
  return TryResult::advanced;
}

Runner batter_runner(const SimGame& game, std::uint32_t batter_line, double speed, bool earned) {
  return Runner{batter_line, game.fielding().current_pitcher_line(), speed, earned};
}

void force_advance(SimGame& game, std::uint32_t batter_line, const Runner& batter) {
  auto& bases = game.bases;
  // The nesting moves only an unbroken chain from first: with runners on first and third, the one
  // on third stays. Working from third back means no runner is overwritten before he has moved.
  if (bases[0]) {
    if (bases[1]) {
      if (bases[2]) score_run(game, *bases[2], true, batter_line);
      bases[2] = bases[1];
    }
    bases[1] = bases[0];
  }
  bases[0] = batter;
}

PlayEvent handle_outcome(SimGame& game, PaOutcome outcome, const BattedBall& ball,
                         std::uint32_t batter_line, const Runner& batter) {
  switch (outcome) {
    case PaOutcome::strikeout:
      add_putout(game.fielding(), Position::C);
      record_out(game);
      return PlayEvent::strikeout;
    case PaOutcome::walk:
      force_advance(game, batter_line, batter);
      return PlayEvent::walk;
    case PaOutcome::hit_by_pitch:
      force_advance(game, batter_line, batter);
      return PlayEvent::hit_by_pitch;
    case PaOutcome::single:
      if (ball.infield_single) {
        force_advance(game, batter_line, batter);
      } else {
        single_to_outfield(game, ball, batter_line, batter);
      }
      return PlayEvent::single;
    case PaOutcome::double_:
      double_hit(game, ball, batter_line, batter);
      return PlayEvent::double_;
    case PaOutcome::triple:
      // The bases are cleared before the batter is placed, or he would score on his own triple.
      clear_bases_scoring(game, batter_line);
      game.bases[2] = batter;
      return PlayEvent::triple;
    case PaOutcome::home_run:
      // Raised only while this home run's runs are scored; left on, it would apply to later plays
      // too.
      game.all_runs_count = true;
      clear_bases_scoring(game, batter_line);
      score_run(game, batter, true, batter_line);
      game.all_runs_count = false;
      return PlayEvent::home_run;
    case PaOutcome::ground_out:
      return ground_out(game, ball, batter_line, batter);
    case PaOutcome::fly_out:
      return fly_out(game, ball, batter_line);
    // Runners hold on a line out, so no draw is made.
    case PaOutcome::line_out:
      add_putout(game.fielding(), ball.zone);
      record_out(game);
      return PlayEvent::line_out;
    case PaOutcome::reached_on_error: {
      SimSide& fld = game.fielding();
      ++fld.errors;
      if (GameBattingLine* line = fld.fielder_line(ball.zone)) ++line->e;
      auto& bases = game.bases;
      // On an error every runner moves up exactly one base, forced or not, lead runner first. The
      // run from third is unearned and without an RBI, and the batter is marked unearned in case
      // he scores later; the other two keep their marks.
      if (bases[2]) {
        Runner r = *bases[2];
        bases[2].reset();
        r.earned = false;
        score_run(game, r, false, batter_line);
      }
      if (bases[1]) {
        bases[2] = bases[1];
        bases[1].reset();
      }
      if (bases[0]) {
        bases[1] = bases[0];
        bases[0].reset();
      }
      Runner unearned = batter;
      unearned.earned = false;
      bases[0] = unearned;
      return PlayEvent::reached_on_error;
    }
  }
  HM_PANIC("unknown outcome");
}

}  // namespace hm::engine
