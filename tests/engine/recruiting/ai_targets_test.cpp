#include "engine/recruiting/ai_targets.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/rng.hpp"

namespace hm::engine {
namespace {

TargetCandidate candidate(std::int64_t id, std::int32_t own, std::int32_t rival, Position p = Position::SS,
                          std::uint8_t stars = 3, double need = 1.0) {
  TargetCandidate c;
  c.recruit_id = id;
  c.position = p;
  c.own_interest = own;
  c.rival_interest = rival;
  c.stars = stars;
  c.need = need;
  return c;
}

TEST(AiTargets, WinChanceIsEvenAtATieAndScaledByTheWeeksLeft) {
  EXPECT_DOUBLE_EQ(win_chance(candidate(1, 40, 40), 4, 30.0), 0.5);
  // With W x G x w below 1 the scale is 1: three points behind is nearly hopeless.
  EXPECT_LT(win_chance(candidate(1, 37, 40), 1, 0.5), 0.01);
  EXPECT_GT(win_chance(candidate(1, 37, 40), 4, 30.0), 0.45);
  TargetCandidate far = candidate(1, 30, 40);
  far.reach = 0.3;
  EXPECT_LT(win_chance(far, 4, 30.0), win_chance(candidate(1, 30, 40), 4, 30.0));
}

TEST(AiTargets, KeptTargetsStandAndNewPicksFillTwiceTheOpenSlots) {
  const AiWeights weights;
  const std::vector<TargetCandidate> candidates = {
      candidate(1, 50, 40),          candidate(2, 10, 40),  // 2 is out of reach
      candidate(3, 50, 40),          candidate(4, 50, 40, Position::SS, 5),
      candidate(5, 50, 40, Position::C)};
  const std::vector<std::int64_t> kept = {2, 3};
  // No open slots: only the kept target the program can still win.
  EXPECT_EQ(pick_ai_targets(kept, candidates, 0, 4, 1.0, weights), (std::vector<std::int64_t>{3}));
  // Two slots, four targets: the five-star SS, then the catcher (a second SS would count half).
  EXPECT_EQ(pick_ai_targets(kept, candidates, 2, 4, 1.0, weights), (std::vector<std::int64_t>{3, 4, 5, 1}));
  // Equal scores fall to the smaller id.
  const std::vector<TargetCandidate> equal = {candidate(9, 50, 40), candidate(8, 50, 40, Position::C)};
  EXPECT_EQ(pick_ai_targets({}, equal, 1, 4, 1.0, weights), (std::vector<std::int64_t>{8, 9}));
  EXPECT_TRUE(pick_ai_targets({}, {}, 3, 4, 1.0, weights).empty());
}

TEST(AiTargets, TheBestCoachesTakeTheClosestRacesWithinTheirLimits) {
  const AiWeights weights;
  const std::vector<TargetCandidate> candidates = {candidate(1, 40, 40), candidate(2, 90, 40), candidate(3, 41, 40),
                                                   candidate(4, 20, 40)};
  const std::vector<std::int64_t> targets = {1, 2, 3, 4};
  const std::vector<CoachSlot> coaches = {{11, 30, 2}, {12, 90, 1}, {13, 95, 0}};
  const auto pitches = assign_pitch_coaches(targets, candidates, coaches, 4, 10.0, weights);
  // Closest races: 1 (even), 3 (one ahead), then 4, then 2 (a sure thing). Coach 13 has
  // no pitches; 12 takes one, 11 two; the fourth target gets none.
  ASSERT_EQ(pitches.size(), 3u);
  EXPECT_EQ(pitches[0].recruit_id, 1);
  EXPECT_EQ(pitches[0].coach_id, 12);
  EXPECT_EQ(pitches[1].recruit_id, 3);
  EXPECT_EQ(pitches[1].coach_id, 11);
  EXPECT_EQ(pitches[2].coach_id, 11);
  EXPECT_TRUE(assign_pitch_coaches({}, candidates, coaches, 4, 10.0, weights).empty());
}

TEST(AiTargets, TheCurveDependsOnTheSeedAlone) {
  const auto a = pitch_gain_curve(123);
  const auto b = pitch_gain_curve(123);
  EXPECT_EQ(a, b);
  EXPECT_LT(a[0], a[50]);
  EXPECT_LT(a[50], a[100]);
  EXPECT_NE(pitch_gain_curve(124)[50], a[50]);
}

TEST(AiTargets, StochasticGainsSpreadAroundTheMeanAndNeverGoNegative) {
  Rng rng(9);
  for (int i = 0; i < 500; ++i) {
    const std::int32_t g = stochastic_gain(20.0, rng);
    ASSERT_GE(g, 8);
    ASSERT_LE(g, 32);
  }
  EXPECT_EQ(stochastic_gain(0.0, rng), 0);
  EXPECT_EQ(stochastic_gain(-5.0, rng), 0);
  EXPECT_EQ(stochastic_gain(std::nan(""), rng), 0);
}

}  // namespace
}  // namespace hm::engine
