/*
 * Pins down the model behind a plate appearance: how tired a pitcher is, and the outcome weights
 * for one batter against one pitcher. Average ratings of 50 expose the bare weights and hand
 * factors. The home bonus and fatigue are checked by comparing them with the same matchup after
 * the ratings themselves are edited, so those tests hold without repeating the formulas.
 */
#include "engine/sim/pa_model.hpp"

#include <gtest/gtest.h>

#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

using test::make_hitter;
using test::make_pitcher;

GamePitchingLine line_with(std::uint32_t pitches, std::uint32_t budget, std::uint8_t percent) {
  GamePitchingLine l;
  l.pitches = pitches;
  l.budget = budget;
  l.pitcher.readiness.percent = percent;
  return l;
}

TEST(PitcherFatigue, Table) {
  struct Case {
    std::uint32_t pitches, budget;
    std::uint8_t percent;
    double fatigue;
  };
  // Fatigue is half a point per pitch past budget - 20 plus 0.15 per point short of ready, capped
  // at 25. The {200, 100, 0} row would be 60 + 15 uncapped. In the last row the threshold stops at
  // 0, giving 5 * 0.5 = 2.5; a threshold of -10 would give 7.5.
  const Case cases[] = {
      {80, 100, 100, 0},    // at budget - 20
      {0, 100, 100, 0},     //
      {90, 100, 100, 5},    // 10 past, half a point each
      {80, 100, 60, 6},     // 40 short of ready
      {300, 100, 100, 25},  // capped
      {200, 100, 0, 25},    // both terms, still capped
      {5, 10, 100, 2.5},    // budget below 20 counts every pitch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitches);
    EXPECT_DOUBLE_EQ(pitcher_fatigue(line_with(c.pitches, c.budget, c.percent)), c.fatigue);
  }
}

// At 50 with no fatigue and no home bonus the rating terms vanish, leaving base weight times hand
// factor: strikeouts are 0.24266 for the same hand and 0.20957 for opposite hands.
TEST(PaProbabilities, AverageMatchupGivesTheBaseWeights) {
  const Pitcher righty = make_pitcher(1, Position::SP, 50, Hand::R);
  const PaMix same = pa_probabilities(make_hitter(2, Position::SS, 50, Hand::R), righty, 0, false);
  EXPECT_DOUBLE_EQ(same.k, 0.2206 * 1.1);
  EXPECT_DOUBLE_EQ(same.bb, 0.1078 * 0.92);
  EXPECT_DOUBLE_EQ(same.hbp, 0.024);
  EXPECT_DOUBLE_EQ(same.hr, 0.0222 * 0.85);
  EXPECT_DOUBLE_EQ(same.hit, 0.96);
  EXPECT_DOUBLE_EQ(same.double_in, 0.12);
  EXPECT_DOUBLE_EQ(same.double_out, 0.31);
  EXPECT_DOUBLE_EQ(same.triple, 0.05);
  EXPECT_DOUBLE_EQ(same.ground, 1.0);
  EXPECT_DOUBLE_EQ(same.air, 1.0);

  const PaMix opposite =
      pa_probabilities(make_hitter(2, Position::SS, 50, Hand::L), righty, 0, false);
  EXPECT_DOUBLE_EQ(opposite.k, 0.2206 * 0.95);
  EXPECT_DOUBLE_EQ(opposite.hr, 0.0222 * 1.07);
  EXPECT_DOUBLE_EQ(opposite.hit, 1.02);
}

// Whatever hand the pitcher throws with, even S, the switch hitter must match a lefty facing a
// righty.
TEST(PaProbabilities, SwitchHitterAlwaysGetsOppositeHandFactors) {
  const Hitter switcher = make_hitter(2, Position::SS, 50, Hand::S);
  const Hitter lefty = make_hitter(2, Position::SS, 50, Hand::L);
  for (Hand throws : {Hand::L, Hand::R, Hand::S}) {
    const Pitcher p = make_pitcher(1, Position::SP, 50, throws);
    EXPECT_DOUBLE_EQ(pa_probabilities(switcher, p, 0, false).k,
                     pa_probabilities(lefty, make_pitcher(1, Position::SP, 50, Hand::R), 0, false).k);
  }
}

TEST(PaProbabilities, HomeBonusRaisesContactAndPowerOnly) {
  const Pitcher p = make_pitcher(1, Position::SP, 55, Hand::L);
  Hitter h = make_hitter(2, Position::CF, 50, Hand::R);
  // Contact and power differ from each other and from 50, so a bonus put on the wrong rating would
  // show.
  h.ratings = {48, 61, 57, 66, 50, 50, 50, 50};
  Hitter boosted = h;
  boosted.ratings[HitterRating::contact] += 2;
  boosted.ratings[HitterRating::power] += 2;
  const PaMix home = pa_probabilities(h, p, 0, true);
  const PaMix plus_two = pa_probabilities(boosted, p, 0, false);
  // Exact equality holds because the bonus acts as two rating points, not as a factor on the
  // finished weights.
  EXPECT_EQ(home.k, plus_two.k);
  EXPECT_EQ(home.bb, plus_two.bb);
  EXPECT_EQ(home.hr, plus_two.hr);
  EXPECT_EQ(home.hit, plus_two.hit);
  EXPECT_EQ(home.speed, plus_two.speed);
  // Speed takes no bonus: (66 - 50) / 10 = 1.6.
  EXPECT_DOUBLE_EQ(home.speed, 1.6);
}

// Ten points of fatigue must equal taking ten off fastball, offspeed and control, with the other
// two ratings left alone.
TEST(PaProbabilities, FatigueLowersStuffAndControlOnly) {
  Pitcher p = make_pitcher(1, Position::SP, 50);
  p.ratings = {70, 62, 58, 54, 66};
  Pitcher tired = p;
  tired.ratings[PitcherRating::fastball] -= 10;
  tired.ratings[PitcherRating::offspeed] -= 10;
  tired.ratings[PitcherRating::control] -= 10;
  const Hitter h = make_hitter(2, Position::LF, 57, Hand::L);
  const PaMix a = pa_probabilities(h, p, 10, false);
  const PaMix b = pa_probabilities(h, tired, 0, false);
  EXPECT_DOUBLE_EQ(a.k, b.k);
  EXPECT_DOUBLE_EQ(a.bb, b.bb);
  EXPECT_DOUBLE_EQ(a.hbp, b.hbp);
  EXPECT_DOUBLE_EQ(a.hr, b.hr);
  EXPECT_DOUBLE_EQ(a.hit, b.hit);
}

}  // namespace
}  // namespace hm::engine
