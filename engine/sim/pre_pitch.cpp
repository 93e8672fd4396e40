/*
 * Settles what can happen on the bases between batters: a ball that gets away or a steal attempt.
 * Each event sets a chance from ratings, draws against it, shifts the runners in game.bases and
 * ends in move_runners with the outs and runs saved beforehand. The catcher is credited with the
 * expected result for a neutral catcher minus the actual one, so his rating pays off only through
 * better results. When nothing happens, he still gets the small expected part.
 */
#include "engine/sim/pre_pitch.hpp"

#include <algorithm>

#include "engine/fmath.hpp"
#include "engine/sim/fielding.hpp"
#include "engine/sim/game_ops.hpp"
#include "engine/sim/pa_model.hpp"

namespace hm::engine {

namespace {

// Keeps a steal from being certain either way, however extreme the speed and arm.
double clamp_success(double s) { return std::min(0.95, std::max(0.35, s)); }

std::int64_t runner_id(const SimGame& game, const Runner& r) {
  return game.batting().lines[r.line].player;
}

std::int64_t batter_due_up(const SimGame& game) {
  const SimSide& bat = game.batting();
  return bat.fielders[bat.next_slot].hitter.id;
}

void throwing_credit(SimGame& game, double credit) {
  credit_fielder(game.fielding(), Position::C, 0, 0, credit);
}

}  // namespace

bool try_wild_pitch(SimGame& game) {
  if (game.bases_mask() == 0) return false;
  SimSide& fld = game.fielding();
  const GamePitchingLine& pitcher = fld.current_pitcher();
  const double f = pitcher_fatigue(pitcher);
  // Fatigue is taken straight off control: an effective 50 gives 0.01, 60 about 0.0074 and 40
  // about 0.0135.
  const double base =
      0.01 * fmath::exp(-0.3 * (pitcher.pitcher.ratings[PitcherRating::control] - f - 50) / 10);
  const double p = base * fmath::exp(-0.3 * fld.catcher_glove);
  if (!(game.rng->uniform() < p)) {
    // The credit is measured against base, not p. At base 0.01 the catcher gains 0.00285 here and
    // loses 0.28215 on a wild pitch, which averages to zero when his glove is 0.
    credit_fielder(fld, Position::C, 0, base * 0.285, 0);
    return false;
  }
  credit_fielder(fld, Position::C, 0, (base - 1) * 0.285, 0);
  const std::uint8_t outs_before = game.outs;
  const std::uint32_t runs_before = game.batting().runs;
  auto& bases = game.bases;
  // Runners move from third back to first, so each base is vacated before the next man arrives.
  if (bases[2]) {
    const Runner r = *bases[2];
    bases[2].reset();
    score_run(game, r, false, 0);
  }
  if (bases[1]) {
    bases[2] = bases[1];
    bases[1].reset();
  }
  if (bases[0]) {
    bases[1] = bases[0];
    bases[0].reset();
  }
  move_runners(game, batter_due_up(game), std::nullopt, PlayEvent::wild_pitch, outs_before,
               runs_before);
  return true;
}

void staff_steal(SimGame& game) {
  auto& bases = game.bases;
  if (!bases[0] || bases[1]) return;
  const SimSide& fld = game.fielding();
  const Runner runner = *bases[0];
  const double s_prime = primed(runner.speed);
  const double base = 0.078 * fmath::exp(0.8 * s_prime);
  const double s0 = clamp_success(0.72 + 0.07 * s_prime);
  // Expected run value of this chance against a neutral arm, weighted by how often such a runner
  // goes. It must use s0 and base rather than the arm-adjusted figures, or the catcher's arm would
  // cancel out of his own credit.
  const double ev = base * (run_value::stolen_base * s0 + run_value::caught_stealing * (1 - s0));
  // The arm works twice: an arm of 1 cuts attempts to about 82 percent of base, and below it takes
  // 0.06 off the success chance.
  if (!(game.rng->uniform() < base * fmath::exp(-0.2 * fld.catcher_arm))) {
    throwing_credit(game, ev);
    return;
  }
  const double s = clamp_success(0.72 + 0.07 * s_prime - 0.06 * fld.catcher_arm);
  const std::uint8_t outs_before = game.outs;
  const std::uint32_t runs_before = game.batting().runs;
  GameBattingLine& line = game.batting().lines[runner.line];
  PlayEvent event;
  if (game.rng->uniform() < s) {
    throwing_credit(game, ev - run_value::stolen_base);
    bases[1] = runner;
    bases[0].reset();
    ++line.sb;
    event = PlayEvent::stolen_base;
  } else {
    throwing_credit(game, ev - run_value::caught_stealing);
    add_assist(game.fielding(), Position::C);
    add_putout(game.fielding(), Position::SS);
    bases[0].reset();
    ++line.cs;
    record_out(game);
    event = PlayEvent::caught_stealing;
  }
  move_runners(game, runner_id(game, runner), std::nullopt, event, outs_before, runs_before);
}

void user_steal(SimGame& game) {
  auto& bases = game.bases;
  // A runner on second goes first if third is open; otherwise the runner on first tries for
  // second.
  const bool to_third = bases[1] && !bases[2];
  const std::size_t from = to_third ? 1 : 0;
  HM_ASSERT(bases[from].has_value(), "nobody can steal");
  const SimSide& fld = game.fielding();
  const Runner runner = *bases[from];
  const double s_prime = primed(runner.speed);
  const double pen = to_third ? 0.05 : 0.0;
  const double s0 = clamp_success(0.72 + 0.07 * s_prime - pen);
  const double s = clamp_success(0.72 + 0.07 * s_prime - pen - 0.06 * fld.catcher_arm);
  // No attempt rate enters here, unlike in staff_steal, because the steal has already been called.
  const double ev = run_value::stolen_base * s0 + run_value::caught_stealing * (1 - s0);
  const std::uint8_t outs_before = game.outs;
  const std::uint32_t runs_before = game.batting().runs;
  auto& lines = game.batting().lines;
  const bool trailer = to_third && bases[0].has_value();
  PlayEvent event;
  if (game.rng->uniform() < s) {
    throwing_credit(game, ev - run_value::stolen_base);
    bases[from + 1] = runner;
    bases[from].reset();
    ++lines[runner.line].sb;
    if (trailer) {
      // The lead runner has left second, so the trailing man can take it. His steal is credited
      // through bases[1], since bases[0] is empty by then.
      bases[1] = bases[0];
      bases[0].reset();
      ++lines[bases[1]->line].sb;
    }
    event = PlayEvent::stolen_base;
  } else {
    throwing_credit(game, ev - run_value::caught_stealing);
    add_assist(game.fielding(), Position::C);
    add_putout(game.fielding(), to_third ? Position::B3 : Position::SS);
    bases[from].reset();
    ++lines[runner.line].cs;
    // The trailing runner still moves up when the lead man is caught, but gets no stolen base.
    if (trailer) {
      bases[1] = bases[0];
      bases[0].reset();
    }
    record_out(game);
    event = PlayEvent::caught_stealing;
  }
  move_runners(game, runner_id(game, runner), std::nullopt, event, outs_before, runs_before);
}

}  // namespace hm::engine
