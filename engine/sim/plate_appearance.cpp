/*
 * Resolves one turn at bat by random draw and posts the result to the batter, pitcher, fielders
 * and bases held in the shared SimGame. A regular appearance builds its odds, draws an outcome,
 * counts it and hands it to handle_outcome, which yields the play event. The intentional walk and
 * the bunt do their own counting instead of using count_plate_appearance. Draws come from game.rng
 * in a fixed order and games are replayed from a seed, so adding, dropping or moving a draw
 * changes everything drawn after it.
 */
#include "engine/sim/plate_appearance.hpp"

#include <algorithm>
#include <array>

#include "engine/fmath.hpp"
#include "engine/sim/ball_in_play.hpp"
#include "engine/sim/base_running.hpp"
#include "engine/sim/game_ops.hpp"
#include "engine/sim/pa_model.hpp"

namespace hm::engine {

namespace {

bool is_hit(PaOutcome o) {
  return o == PaOutcome::single || o == PaOutcome::double_ || o == PaOutcome::triple ||
         o == PaOutcome::home_run;
}

// Walks and hit batters return before the at-bat is counted, so they raise pa but leave ab alone.
// A double adds one to pa, ab, h and doubles for the batter, one to bf and h for the pitcher, and
// one to the side's hits. Outs and runs are not counted here.
void count_plate_appearance(SimGame& game, std::uint32_t batter_line, PaOutcome outcome,
                            std::uint32_t pitches) {
  SimSide& bat = game.batting();
  GamePitchingLine& pitcher = game.fielding().current_pitcher();
  GameBattingLine& line = bat.lines[batter_line];
  ++pitcher.bf;
  pitcher.pitches += pitches;
  ++line.pa;
  switch (outcome) {
    case PaOutcome::walk:
      ++pitcher.bb;
      ++line.bb;
      return;
    case PaOutcome::hit_by_pitch:
      ++pitcher.hbp;
      ++line.hbp;
      return;
    default:
      break;
  }
  ++line.ab;
  if (outcome == PaOutcome::strikeout) {
    ++pitcher.so;
    ++line.so;
  }
  if (is_hit(outcome)) {
    ++pitcher.h;
    ++line.h;
    ++bat.hits;
    if (outcome == PaOutcome::double_) ++line.doubles;
    if (outcome == PaOutcome::triple) ++line.triples;
    if (outcome == PaOutcome::home_run) {
      ++pitcher.hr;
      ++line.hr;
    }
  }
}

}  // namespace

PlayEvent regular_plate_appearance(SimGame& game, std::uint8_t slot) {
  SimSide& bat = game.batting();
  SimSide& fld = game.fielding();
  Rng& rng = *game.rng;
  const std::uint32_t batter_line = bat.slot_line[slot];
  const Hitter& batter = bat.fielders[slot].hitter;
  GamePitchingLine& pitcher = fld.current_pitcher();
  // The mix is fixed before count_plate_appearance adds this turn's pitches to the same pitcher
  // line.
  const PaMix mix =
      pa_probabilities(batter, pitcher.pitcher, pitcher_fatigue(pitcher), game.half == kHome);

  // Framing: the catcher's glove trades balls for strikes.
  const double c = fld.catcher_glove;
  // With a glove of 1, mix.k 0.20 and mix.bb 0.10, k becomes about 0.2024 and bb about 0.0988.
  // framed is then about -0.0015, and subtracting it credits both catcher and pitcher with that
  // amount. A glove of 0 changes nothing.
  const double k = mix.k * fmath::exp(0.012 * c);
  const double bb = mix.bb * fmath::exp(-0.012 * c);
  const double framed = (k - mix.k) * (-0.377) + (bb - mix.bb) * 0.472;
  if (GameBattingLine* catcher = fld.fielder_line(Position::C)) {
    catcher->frm -= framed;
    catcher->fld -= framed;
    pitcher.def -= framed;
  }

  // The floor leaves a ball in play some weight even when the other four add up to more than 0.95.
  const double in_play = std::max(0.05, 1 - k - bb - mix.hbp - mix.hr);
  const std::array<double, 5> weights = {k, bb, mix.hbp, mix.hr, in_play};
  static constexpr PaOutcome kDrawn[] = {PaOutcome::strikeout, PaOutcome::walk,
                                         PaOutcome::hit_by_pitch, PaOutcome::home_run};
  const std::size_t drawn = rng.weighted_index(weights);

  BattedBall ball;
  PaOutcome outcome;
  std::uint32_t pitches;
  // Indices 0 to 3 line up with kDrawn. Index 4 is the ball in play, and only then does field_ball
  // fill in ball and choose the outcome.
  if (drawn < 4) {
    outcome = kDrawn[drawn];
    switch (outcome) {
      case PaOutcome::strikeout:
        pitches = 3 + rng.range(0, 3);
        break;
      case PaOutcome::walk:
        pitches = 4 + rng.range(0, 3);
        break;
      case PaOutcome::hit_by_pitch:
        pitches = 1 + rng.range(0, 3);
        break;
      default:
        pitches = 1 + rng.range(0, 5);
        break;
    }
  } else {
    ball = field_ball(game, mix);
    outcome = ball.outcome;
    pitches = 1 + rng.range(0, 5);
  }
  game.pending_pitches = pitches;
  count_plate_appearance(game, batter_line, outcome, pitches);
  if (drawn == 4) {
    credit_fielder(fld, ball.zone, ball.oaa, ball.range, ball.throwing);
    game.pending_zone = ball.zone;
  }
  const Runner runner =
      batter_runner(game, batter_line, batter.ratings[HitterRating::speed], true);
  return handle_outcome(game, outcome, ball, batter_line, runner);
}

// Counts a batter faced and a walk, but adds nothing to the pitcher's pitch count.
PlayEvent intentional_walk(SimGame& game, std::uint8_t slot) {
  SimSide& bat = game.batting();
  const std::uint32_t batter_line = bat.slot_line[slot];
  GamePitchingLine& pitcher = game.fielding().current_pitcher();
  ++pitcher.bf;
  ++pitcher.bb;
  GameBattingLine& line = bat.lines[batter_line];
  ++line.pa;
  ++line.bb;
  const Runner runner = batter_runner(
      game, batter_line, bat.fielders[slot].hitter.ratings[HitterRating::speed], true);
  force_advance(game, batter_line, runner);
  return PlayEvent::intentional_walk;
}

PlayEvent bunt(SimGame& game, std::uint8_t slot) {
  SimSide& bat = game.batting();
  SimSide& fld = game.fielding();
  Rng& rng = *game.rng;
  const std::uint32_t batter_line = bat.slot_line[slot];
  const Hitter& batter = bat.fielders[slot].hitter;
  const std::uint32_t pitches = 1 + static_cast<std::uint32_t>(rng.range(0, 3));
  GamePitchingLine& pitcher = fld.current_pitcher();
  ++pitcher.bf;
  pitcher.pitches += pitches;
  game.pending_pitches = pitches;
  ++bat.lines[batter_line].pa;
  // p is the chance of a successful sacrifice, held between 0.45 and 0.85. The single draw u is
  // then cut into bands: at p = 0.68, below 0.68 is a sacrifice, below 0.74 a single, below 0.94 a
  // fly out and the rest a fielder's choice. At p = 0.85 the fly-out band reaches past 1, so no
  // fielder's choice can occur.
  const double p =
      std::min(0.85, std::max(0.45, 0.68 + 0.02 * primed(batter.ratings[HitterRating::speed]) +
                                        0.04 * primed(batter.ratings[HitterRating::contact])));
  const double u = rng.uniform();
  auto& bases = game.bases;
  // Second is cleared before the runner from first moves in, otherwise he would overwrite the man
  // ahead of him. Third is written without scoring anyone, so it must be empty when second is
  // occupied.
  auto advance_lead_runners = [&] {
    if (bases[1]) {
      bases[2] = bases[1];
      bases[1].reset();
    }
    if (bases[0]) {
      bases[1] = bases[0];
      bases[0].reset();
    }
  };
  const Runner runner =
      batter_runner(game, batter_line, batter.ratings[HitterRating::speed], true);
  if (u < p) {
    ++bat.lines[batter_line].sh;
    add_assist(fld, Position::C);
    add_putout(fld, Position::B1);
    record_out(game);
    advance_lead_runners();
    return PlayEvent::sac_bunt;
  }
  // A sacrifice has already returned by now, because it counts as a plate appearance but not as an
  // at-bat.
  ++bat.lines[batter_line].ab;
  if (u < p + 0.06) {
    ++bat.lines[batter_line].h;
    ++bat.hits;
    ++pitcher.h;
    advance_lead_runners();
    bases[0] = runner;
    return PlayEvent::single;
  }
  if (u < p + 0.26) {
    add_putout(fld, Position::C);
    record_out(game);
    return PlayEvent::fly_out;
  }
  add_assist(fld, Position::C);
  add_putout(fld, Position::SS);
  record_out(game);
  if (bases[1]) {
    // The runner from second is forced at third; the runner from first moves up.
    bases[1].reset();
    if (bases[0]) {
      bases[1] = bases[0];
      bases[0].reset();
    }
  } else {
    bases[0].reset();
  }
  bases[0] = runner;
  return PlayEvent::fielders_choice;
}

}  // namespace hm::engine
