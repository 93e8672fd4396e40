/*
 * Plays single outcomes through handle_outcome in hand-built situations and checks outs, bases,
 * runs, box score lines and the run values credited to fielders. Where the result hangs on chance,
 * seed_where supplies a seed whose first draws meet a condition, and that condition has to draw in
 * the same order as the code under test. Fielding credit is measured against a baseline, the
 * average result over all branches, so the expected values are rebuilt from the probabilities and
 * run expectancies.
 */
#include "engine/sim/base_running.hpp"

#include <gtest/gtest.h>

#include "engine/sim/fielding.hpp"
#include "engine/sim/game_ops.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

using test::seed_where;
using test::SimScene;

// The tests put players from slots 0 to 2 on base, so the batter in slot 3 is never one of the
// runners.
constexpr std::uint8_t kBatterSlot = 3;

// The zone is the position that handles the ball first; the outfielder is separate and matters to
// tests where a hit goes through to the outfield.
BattedBall ball_to(Position zone, BallType type, Position outfielder = Position::CF) {
  BattedBall b;
  b.zone = zone;
  b.type = type;
  b.outfielder = outfielder;
  return b;
}

// Runs an outcome for the batter in kBatterSlot as a regular plate
// appearance would after its counting.
PlayEvent run(SimScene& s, PaOutcome outcome, const BattedBall& ball) {
  SimSide& bat = s.game.batting();
  // Lines are looked up through slot_line, since a slot's current player need not have the line
  // with the slot's own number once there are substitutes.
  const std::uint32_t line = bat.slot_line[kBatterSlot];
  ++bat.lines[line].pa;
  // The at-bat is counted before the outcome is known. The sacrifice fly test expects 0
  // afterwards, so handle_outcome has to take it back.
  ++bat.lines[line].ab;
  return handle_outcome(s.game, outcome, ball, line, s.runner(kBatterSlot));
}

const GameBattingLine& fielder_line(SimScene& s, Position p) {
  // The position must be filled, as the pointer is dereferenced without a test.
  return *s.game.fielding().fielder_line(p);
}

TEST(TagUp, RunnerFromThirdScoresOnAFlyWithTheArmCredit) {
  SimScene s;
  // The first draw, below 0.66, sends the runner; the second, at 0.03 or above, brings him in
  // safely.
  s.rng = Rng(seed_where([](Rng r) { return r.uniform() < 0.66 && r.uniform() >= 0.03; }));
  s.game.outs = 1;
  s.game.bases[2] = s.runner(0);
  const PlayEvent event = run(s, PaOutcome::fly_out, ball_to(Position::CF, BallType::fly));

  EXPECT_EQ(event, PlayEvent::sac_fly);
  EXPECT_EQ(s.game.outs, 2);
  EXPECT_FALSE(s.game.bases[2]);
  const GameBattingLine& batter = s.game.batting().lines[kBatterSlot];
  EXPECT_EQ(batter.rbi, 1u);
  EXPECT_EQ(batter.sf, 1u);
  EXPECT_EQ(batter.ab, 0u);
  EXPECT_EQ(s.game.batting().runs, 1u);
  // Two out after the catch, runner alone on third: hold 0.463, safe 0.148 + 1.
  const double gain = 1.148 - 0.463;
  // Being thrown out would be the third out, which leaves a run expectancy of 0.
  const double loss = 0.0 - 0.463;
  // The average over sending and not sending: 0.66 * (0.97 * 0.685 - 0.03 * 0.463) is about 0.429.
  // Not sending adds nothing, as it changes no expectancy.
  const double baseline = 0.66 * (0.97 * gain + 0.03 * loss);
  // The credit is the baseline minus what really happened: 0.429 - 0.685, or about -0.256 runs
  // against the centre fielder. The fielding total and the pitcher's defence figure take the same
  // amount.
  EXPECT_DOUBLE_EQ(fielder_line(s, Position::CF).arm, baseline - gain);
  EXPECT_DOUBLE_EQ(fielder_line(s, Position::CF).fld, baseline - gain);
  EXPECT_DOUBLE_EQ(s.game.fielding().current_pitcher().def, baseline - gain);
  EXPECT_EQ(fielder_line(s, Position::CF).po, 1u);
}

TEST(TagUp, RunnerHeldAtThirdStaysAndCreditsTheBaseline) {
  SimScene s;
  // One draw is enough here: a runner who is not sent never reaches the draw for the throw.
  s.rng = Rng(seed_where([](Rng r) { return r.uniform() >= 0.66; }));
  s.game.bases[2] = s.runner(0);
  s.game.bases[0] = s.runner(1);
  const PlayEvent event = run(s, PaOutcome::fly_out, ball_to(Position::LF, BallType::fly));
  EXPECT_EQ(event, PlayEvent::fly_out);
  ASSERT_TRUE(s.game.bases[2]);
  // One out, others = first: hold RE[1][5], safe RE[1][1] + 1, out RE[2][1].
  const double gain = 0.697 + 1 - 1.358;
  const double loss = 0.308 - 1.358;
  // Nothing was gained on the play, so the fielder keeps the full baseline: 0.66 * (0.97 * 0.339 -
  // 0.03 * 1.05), about 0.196 runs.
  EXPECT_DOUBLE_EQ(fielder_line(s, Position::LF).arm, 0.66 * (0.97 * gain + 0.03 * loss));
}

// In base masks first is 1, second 2 and third 4. When the double play is turned, only the runner
// from second is left, on third (4), and the run brings no RBI. When it is not, the runner from
// first is out, the batter stands on first and the mask is 5. Each of the two fielders gains or
// loses 0.25 * 0.628 = 0.157.
TEST(DoublePlay, AverageInfieldTurnsItHalfTheTime) {
  struct Case {
    bool turned;
    PlayEvent event;
    std::uint8_t outs;
    std::uint32_t runs, rbi;
    std::uint8_t bases;
    double credit;
  };
  // Bases loaded, none out, grounder to short; pDP = 0.5 for average players.
  const Case cases[] = {
      {true, PlayEvent::double_play, 2, 1, 0, 4, 0.25 * 0.628},
      {false, PlayEvent::fielders_choice, 1, 1, 1, 5, -0.25 * 0.628},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turned);
    SimScene s;
    // Comparing the draw with c.turned lets one condition find a seed for either row.
    s.rng = Rng(seed_where([&](Rng r) { return (r.uniform() < 0.5) == c.turned; }));
    s.game.bases = {s.runner(0), s.runner(1), s.runner(2)};
    EXPECT_EQ(run(s, PaOutcome::ground_out, ball_to(Position::SS, BallType::ground)), c.event);
    EXPECT_EQ(s.game.outs, c.outs);
    EXPECT_EQ(s.game.batting().runs, c.runs);
    EXPECT_EQ(s.game.batting().lines[kBatterSlot].rbi, c.rbi);
    EXPECT_EQ(s.game.bases_mask(), c.bases);
    EXPECT_DOUBLE_EQ(fielder_line(s, Position::SS).rng, c.credit);
    EXPECT_DOUBLE_EQ(fielder_line(s, Position::B2).arm, c.credit);
    EXPECT_EQ(fielder_line(s, Position::SS).a, 1u);
    EXPECT_EQ(fielder_line(s, Position::B2).po, 1u);
    // The second baseman has the putout at second in both rows; his assist and the first baseman's
    // putout come only with the relay.
    EXPECT_EQ(fielder_line(s, Position::B2).a, c.turned ? 1u : 0u);
    EXPECT_EQ(fielder_line(s, Position::B1).po, c.turned ? 1u : 0u);
  }
}

TEST(DoublePlay, NeverWithTwoOut) {
  SimScene s;
  s.game.outs = 2;
  s.game.bases[0] = s.runner(0);
  // A copy taken before the play; an equal state afterwards proves that the double play was ruled
  // out without using up a random number, which would shift all later draws.
  const Rng before = s.rng;
  EXPECT_EQ(run(s, PaOutcome::ground_out, ball_to(Position::B2, BallType::ground)),
            PlayEvent::ground_out);
  EXPECT_EQ(s.game.outs, 3);
  EXPECT_EQ(s.rng.state, before.state);  // no draw
  EXPECT_EQ(fielder_line(s, Position::B2).a, 1u);
  EXPECT_EQ(fielder_line(s, Position::B1).po, 1u);
}

// The run from third counts although the same play ends the inning, because it is scored before
// the throw on the runner from second is settled. Handling the runners in another order would lose
// the run and the RBI.
TEST(Single, RunnerThrownOutAtHomeAfterTheRunFromThirdScored) {
  SimScene s;
  // Runner from second sent (c = 0.89 with two out) and thrown out (q = 0.04).
  s.rng = Rng(seed_where([](Rng r) { return r.uniform() < 0.89 && r.uniform() < 0.04; }));
  s.game.outs = 2;
  s.game.bases[2] = s.runner(0);
  s.game.bases[1] = s.runner(1);
  EXPECT_EQ(run(s, PaOutcome::single, ball_to(Position::LF, BallType::line, Position::LF)),
            PlayEvent::single);
  EXPECT_EQ(s.game.outs, 3);
  EXPECT_EQ(s.game.batting().runs, 1u);
  EXPECT_EQ(s.game.batting().lines[kBatterSlot].rbi, 1u);
  EXPECT_EQ(fielder_line(s, Position::LF).a, 1u);
  EXPECT_EQ(fielder_line(s, Position::C).po, 1u);
}

// First base is empty, so the runner on second is not forced and stays; with the batter on first
// the mask is 3. The line check makes sure that it is still the same runner.
TEST(Single, InfieldSingleMovesOnlyForcedRunners) {
  SimScene s;
  s.game.bases[1] = s.runner(0);
  BattedBall ball = ball_to(Position::SS, BallType::ground);
  ball.infield_single = true;
  EXPECT_EQ(run(s, PaOutcome::single, ball), PlayEvent::single);
  EXPECT_EQ(s.game.bases_mask(), 3);
  EXPECT_EQ(s.game.bases[1]->line, s.game.batting().slot_line[0]);
}

TEST(AirOuts, PopupsAndLinersNeverMoveRunners) {
  for (BallType type : {BallType::popup, BallType::line}) {
    SimScene s;
    s.game.bases[2] = s.runner(0);
    s.game.bases[1] = s.runner(1);
    const Rng before = s.rng;
    // A popup comes in as fly_out, just like a deep fly, so the outcome alone cannot decide
    // whether a runner may tag up.
    const PaOutcome outcome = type == BallType::line ? PaOutcome::line_out : PaOutcome::fly_out;
    run(s, outcome, ball_to(Position::B2, type));
    EXPECT_EQ(s.game.bases_mask(), 6);
    EXPECT_EQ(s.game.outs, 1);
    EXPECT_EQ(s.rng.state, before.state);
    EXPECT_EQ(fielder_line(s, Position::B2).po, 1u);
  }
}

// The error moves everyone one base. The run is charged to the pitcher but not as earned, and the
// batter himself is marked unearned, so a later run by him stays out of the earned count too.
TEST(ReachedOnError, RunFromThirdIsUnearnedWithoutRbi) {
  SimScene s;
  s.game.bases[2] = s.runner(0);
  s.game.bases[0] = s.runner(1);
  EXPECT_EQ(run(s, PaOutcome::reached_on_error, ball_to(Position::SS, BallType::ground)),
            PlayEvent::reached_on_error);
  EXPECT_EQ(s.game.fielding().errors, 1u);
  EXPECT_EQ(fielder_line(s, Position::SS).e, 1u);
  EXPECT_EQ(s.game.batting().runs, 1u);
  EXPECT_EQ(s.game.batting().lines[kBatterSlot].rbi, 0u);
  EXPECT_EQ(s.game.fielding().pitching[0].r, 1u);
  EXPECT_EQ(s.game.fielding().pitching[0].er, 0u);
  EXPECT_EQ(s.game.bases_mask(), 3);
  EXPECT_FALSE(s.game.bases[0]->earned);
}

TEST(Walk, ForcesOnlyForcedRunners) {
  struct Case {
    std::uint8_t before, after;
    std::uint32_t runs;
  };
  // A runner moves only if all bases behind him are taken. With first and third (5) the runner
  // from first goes to second and third stays put, giving 7; with second and third (6) the batter
  // simply fills first. Only full bases force in a run.
  const Case cases[] = {{7, 7, 1}, {5, 7, 0}, {4, 5, 0}, {2, 3, 0}, {1, 3, 0}, {6, 7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.before});
    SimScene s;
    for (std::uint8_t base = 0; base < 3; ++base) {
      if (c.before & (1 << base)) s.game.bases[base] = s.runner(base);
    }
    // A walk has no batted ball, so an empty one is passed.
    run(s, PaOutcome::walk, BattedBall{});
    EXPECT_EQ(s.game.bases_mask(), c.after);
    EXPECT_EQ(s.game.batting().runs, c.runs);
    EXPECT_EQ(s.game.batting().lines[kBatterSlot].rbi, c.runs);
  }
}

// A home run is the exception to the rule that play stops at the winning run: all four runs count,
// though the first one already wins the game.
TEST(WalkOff, HomeRunScoresEveryRunner) {
  SimScene s;
  s.at(9, kHome);
  s.game.bases = {s.runner(0), s.runner(1), s.runner(2)};
  run(s, PaOutcome::home_run, ball_to(Position::CF, BallType::fly));
  EXPECT_TRUE(s.game.over);
  EXPECT_EQ(s.game.batting().runs, 4u);
  EXPECT_EQ(s.game.batting().lines[kBatterSlot].rbi, 4u);
  EXPECT_EQ(s.game.batting().lines[kBatterSlot].r, 1u);
  ASSERT_TRUE(s.game.lead_change);
  EXPECT_EQ(s.game.lead_change->side, kHome);
}

TEST(WalkOff, LaterRunsOfTheSamePlayDoNotCount) {
  for (bool sent : {true, false}) {
    SCOPED_TRACE(sent);
    SimScene s;
    // The first draw decides whether the runner from second is sent (below 0.64); the second, at
    // 0.04 or above, rules out a throw that beats him.
    s.rng = Rng(seed_where([&](Rng r) { return (r.uniform() < 0.64) == sent && r.uniform() >= 0.04; }));
    s.at(10, kHome);
    s.game.bases[2] = s.runner(0);
    s.game.bases[1] = s.runner(1);
    // The snapshot has to be taken before run() changes the bases, since move_runners needs to
    // know where each runner started.
    s.game.bases_before = s.game.bases;
    const std::uint32_t line = s.game.batting().slot_line[kBatterSlot];
    const PlayEvent event =
        run(s, PaOutcome::single, ball_to(Position::RF, BallType::line, Position::RF));
    move_runners(s.game, s.game.batting().fielders[kBatterSlot].hitter.id, line, event, 0, 0);
    EXPECT_TRUE(s.game.over);
    EXPECT_EQ(s.game.batting().runs, 1u);
    const Play& play = s.game.plays.back();
    // The runner from third ends the game, so even the runner sent home safely behind him adds no
    // run.
    EXPECT_EQ(play.runs, 1);
    // The runner from second is nowhere when sent home after the winning run.
    ASSERT_EQ(play.moves.size(), sent ? 2u : 3u);
    // In a move, base 0 is the plate before the batter runs and 4 is home, so this is third to
    // home; the batter's own move, 0 to 1, comes last.
    EXPECT_EQ(play.moves[0], (PlayMove{s.game.batting().lines[0].player, 3, 4}));
    if (!sent) {
      EXPECT_EQ(play.moves[1], (PlayMove{s.game.batting().lines[1].player, 2, 3}));
    }
    EXPECT_EQ(play.moves[play.moves.size() - 1], (PlayMove{play.batter, 0, 1}));
  }
}

// With three out there is no run expectancy left to hold or lose, so only the run itself has
// value. The runner stays, the gain is 0 and the arm keeps the whole baseline of 0.5 * 0.96 =
// 0.48.
TEST(TryExtraBase, ThirdOutRunExpectancyIsFlat) {
  SimScene s;
  s.rng = Rng(seed_where([](Rng r) { return r.uniform() >= 0.5; }));
  s.game.outs = 3;
  EXPECT_EQ(try_extra_base(s.game, 0, Position::RF, 0.5, 0.04, 0, 3, 4), TryResult::held);
  // Hold 0, safe 1 at home: baseline = 0.5 * 0.96.
  EXPECT_DOUBLE_EQ(fielder_line(s, Position::RF).arm, 0.5 * (1 - 0.04) * 1.0);
}

}  // namespace
}  // namespace hm::engine
