#include "engine/recruiting/ai_targets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/ranking.hpp"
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

// The target rule read plainly: the kept targets still in reach, then one at a time the
// best score now (scores shrink by the repeat factor per target at a position), ties to
// the smaller id.
std::vector<std::int64_t> plain_ai_targets(const std::vector<std::int64_t>& kept,
                                           const std::vector<TargetCandidate>& candidates, std::uint64_t open,
                                           std::uint32_t weeks, double gain, const AiWeights& w) {
  std::vector<std::int64_t> out;
  std::array<int, kPositionCount> repeats{};
  std::vector<bool> left(candidates.size(), false);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const TargetCandidate& c = candidates[i];
    const bool in_reach = win_chance(c, weeks, gain) >= w.min_win_chance;
    if (in_reach && std::find(kept.begin(), kept.end(), c.recruit_id) != kept.end()) {
      out.push_back(c.recruit_id);
      ++repeats[index_of(c.position)];
    } else {
      left[i] = in_reach;
    }
  }
  const auto limit = static_cast<std::size_t>(std::ceil(static_cast<double>(open) * w.targets_per_open_slot));
  while (out.size() < limit) {
    std::size_t best = candidates.size();
    double best_score = 0.0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (!left[i]) continue;
      const TargetCandidate& c = candidates[i];
      const double p = win_chance(c, weeks, gain);
      const double score =
          p * p * c.need * w.stars(c.stars) * std::pow(w.position_repeat_factor, repeats[index_of(c.position)]);
      if (best == candidates.size() || ranks_before(score, c.recruit_id, best_score, candidates[best].recruit_id)) {
        best = i;
        best_score = score;
      }
    }
    if (best == candidates.size()) break;
    left[best] = false;
    out.push_back(candidates[best].recruit_id);
    ++repeats[index_of(candidates[best].position)];
  }
  return out;
}

TEST(AiTargets, PicksMatchThePlainRuleOnRandomClasses) {
  struct Case {
    double repeat_factor;
    std::uint64_t open;
    std::size_t size;
  };
  // Halving (each position's order kept exactly) and a factor that rounds; few distinct
  // interests, stars and needs, so equal scores are common.
  const Case cases[] = {{0.5, 12, 400}, {0.5, 40, 200}, {0.5, 3, 50}, {0.25, 15, 300}, {1.0, 8, 100},
                        {0.6, 12, 400}, {0.7, 30, 150}};
  Rng rng(77);
  for (const Case& k : cases) {
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE(testing::Message() << k.repeat_factor << " " << k.open << " round " << round);
      AiWeights w;
      w.position_repeat_factor = k.repeat_factor;
      std::vector<TargetCandidate> candidates;
      std::vector<std::int64_t> kept;
      for (std::size_t i = 0; i < k.size; ++i) {
        const auto p = static_cast<Position>(rng.next_u32() % kPositionCount);
        const auto own = static_cast<std::int32_t>(30 + rng.next_u32() % 12);
        const auto stars = static_cast<std::uint8_t>(1 + rng.next_u32() % 5);
        const double need = 0.5 * static_cast<double>(1 + rng.next_u32() % 3);
        candidates.push_back(candidate(static_cast<std::int64_t>(1000 - 3 * i), own, 36, p, stars, need));
        if (rng.next_u32() % 25 == 0) kept.push_back(candidates.back().recruit_id);
      }
      const std::uint32_t weeks = 1 + rng.next_u32() % 4;
      EXPECT_EQ(pick_ai_targets(kept, candidates, k.open, weeks, 2.5, w),
                plain_ai_targets(kept, candidates, k.open, weeks, 2.5, w));
    }
  }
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
