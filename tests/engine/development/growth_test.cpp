/*
 * Checks how ratings grow over a development step and how the cap slows them. A player's growth
 * comes from potential, a multiplier and a roll made of two random numbers, and is spread over the
 * position's ratings. The ratings are changed in place, while the returned record holds the
 * deltas, the roll and what the caps took away. The last test covers the training picks, which
 * follow the same potential and cap rules.
 */
#include "engine/development/growth.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/development/training_pick.hpp"
#include "engine/panic.hpp"
#include "engine/rng.hpp"

namespace hm::engine {
namespace {

Ratings hitter(std::int32_t tenths) {
  Ratings r;
  for (std::size_t i = 0; i < kHittingRatingCount; ++i) r.push_back(tenths);
  return r;
}

// The realised weighted change less the ceiling is the expected gain E of the rule.
double expected_gain(const PlayerGrowth& g, Position p) {
  std::int64_t weighted = 0;
  // Weights are matched to deltas by index, so the position must be the one the player was
  // developed at. The ceiling is negative when caps hold growth back, and subtracting it restores
  // that part.
  for (std::size_t i = 0; i < g.deltas.size(); ++i) weighted += g.deltas[i] * rating_weights(p)[i];
  return static_cast<double>(weighted) / 1000.0 - g.ceiling;
}

TEST(SoftCap, FullBelowTheCapSlowAboveAndNeverDown) {
  // 640 + 25 crosses the cap at 650: ten tenths are added in full, and the other 15 shrink to
  // about 14.3, giving 664. A negative gain leaves 300 as it is.
  struct Case {
    std::int32_t old;
    double gain;
    std::int32_t now;
  };
  // A C potential at multiplier 1 and roll 1 gains 25 tenths.
  for (const Case& c : {Case{500, 25, 525}, {640, 25, 664}, {760, 25, 766}, {770, 25, 775}, {795, 25, 800},
                        {800, 25, 800}, {645, 4, 649}, {644, 1, 645}, {650, 0, 650}, {300, -5, 300}}) {
    EXPECT_EQ(soft_capped_rating(c.old, c.gain, kGrowthTuning), c.now) << c.old << " + " << c.gain;
  }
  // In the slow zone the rating approaches 800 as 800 - e^(-gain / 150) x (800 - v).
  EXPECT_EQ(soft_capped_rating(650, 15, kGrowthTuning), 664);
  // A gain of 150 leaves e^-1 of the 100 still missing, about 36.8, so the result is 763.
  EXPECT_EQ(soft_capped_rating(700, 150, kGrowthTuning), 763);
}

TEST(Growth, TakesTwoDrawsAndReportsTheRoll) {
  Rng rng(42);
  // The copy replays the two draws, which gives the expected roll and the expected end state
  // without touching the generator under test.
  Rng copy = rng;
  const double u1 = copy.uniform();
  const double u2 = copy.uniform();
  Ratings r = hitter(400);
  const PlayerGrowth g = develop_player(r, Position::C, Grade::B, 1.0, kGrowthTuning, rng);
  EXPECT_EQ(rng.state, copy.state);
  EXPECT_DOUBLE_EQ(g.roll, 1.0 + (u1 + u2 - 1.0) * 0.5);
  // Far below the caps the weighted overall rises by E = 4.0 x roll, up to rounding.
  EXPECT_NEAR(expected_gain(g, Position::C), 4.0 * g.roll, 1e-9);
  // No cap is near at 400, so what remains here is rounding.
  EXPECT_LT(std::abs(g.ceiling), 0.05);
}

TEST(Growth, PotentialScalesTheExpectedGain) {
  Ratings best = hitter(300);
  Ratings worst = hitter(300);
  // Equal seeds give equal rolls, and the multiplier is the same too, so both cancel in the ratio
  // and only potential is left.
  Rng a(9);
  Rng b(9);
  const PlayerGrowth top = develop_player(best, Position::SS, Grade::APlus, 1.1, kGrowthTuning, a);
  const PlayerGrowth low = develop_player(worst, Position::SS, Grade::DMinus, 1.1, kGrowthTuning, b);
  EXPECT_NEAR(expected_gain(top, Position::SS) / expected_gain(low, Position::SS), 12.0, 1e-9);
}

TEST(Growth, WeightlessRatingsGrowAndCapsTakeBack) {
  Ratings r = hitter(500);
  r.values[0] = 800;
  Rng rng(3);
  // Keep a copy, because develop_player overwrites the ratings.
  const Ratings old = r;
  const PlayerGrowth g = develop_player(r, Position::DH, Grade::A, 1.2, kGrowthTuning, rng);
  EXPECT_EQ(r[0], 800);
  EXPECT_EQ(g.deltas[0], 0);
  for (std::size_t i = 4; i < 8; ++i) EXPECT_GT(g.deltas[i], 0) << i;  // gloves and arm, weight 0 + 5
  for (std::size_t i = 0; i < 8; ++i) EXPECT_GE(r[i], old[i]);
  EXPECT_LT(g.ceiling, -1.0);  // contact's share, weight 36, went nowhere
}

TEST(Growth, APitcherNeedsHisFiveRatings) {
  // Eight hitting ratings do not fit a pitcher, and the mismatch must raise an error and not be
  // read as five.
  Ratings r = hitter(500);
  Rng rng(1);
  EXPECT_THROW(develop_player(r, Position::SP, Grade::A, 1.0, kGrowthTuning, rng), InternalError);
}

TEST(TrainingPick, ExpectedGainByPotentialAndLabels) {
  EXPECT_DOUBLE_EQ(training_expected_gain(Grade::APlus, 1.0, kGrowthTuning), 4.25);
  EXPECT_DOUBLE_EQ(training_expected_gain(Grade::C, 1.0, kGrowthTuning), 2.5);
  EXPECT_DOUBLE_EQ(training_expected_gain(Grade::DMinus, 1.0, kGrowthTuning), 1.5);
  // The 2.5 points of a C potential are 25 tenths.
  EXPECT_EQ(trained_rating(500, Grade::C, 1.0, 1.0, kGrowthTuning), 525);
  EXPECT_EQ(trained_rating(800, Grade::APlus, 1.4, 1.4, kGrowthTuning), 800);

  // The same index names a different rating for pitchers, whose set ends at 4, so 5 throws below.
  EXPECT_EQ(training_rating_label(Position::C, 4), "C Glove");
  EXPECT_EQ(training_rating_label(Position::RP, 4), "IQ");
  EXPECT_THROW(training_rating_label(Position::SP, 5), InternalError);
  EXPECT_EQ(training_rating_index(false, "OF Glove"), 6u);
  // A label from the other set finds nothing, even though hitters have a Contact rating.
  EXPECT_EQ(training_rating_index(true, "Contact"), std::nullopt);
}

}  // namespace
}  // namespace hm::engine
