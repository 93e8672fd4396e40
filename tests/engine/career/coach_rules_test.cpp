/*
 * Checks the coach's career arithmetic: what ratings give, how earned points are placed, how
 * season grades move job security, and when that costs the job. Most cases sit on an edge, such as
 * the last rating before a step, the last point before a cap or a sum that lands on a half. Inputs
 * outside the normal range are included on purpose, because the functions take wide integers and
 * must still give a defined result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/career/coach_effects.hpp"
#include "engine/career/coach_evaluation.hpp"
#include "engine/finance/coach_salary.hpp"

namespace hm::engine {
namespace {

// Typed, so that it can stand beside plain numbers in the tables below.
constexpr std::optional<std::int32_t> none = std::nullopt;

TEST(CoachEffects, WhatRatingsGiveAndWhereTheyNextImprove) {
  // The first rating feeds the first two results, the others one each. For 98, 67 and 150 that is
  // 98 / 25 + 2 = 5, 20 + 98 / 5 = 39, 67 / 34 + 1 = 2 and 150 / 25 + 1 = 7, all in whole numbers.
  // The inner list holds the rating at which each next improves, and is none when that step would
  // lie above 99.
  const struct {
    std::int64_t r, s, d;
    CoachEffects want;
  } cases[] = {
      {60, 40, 74, {4, 32, 2, 3, {75, 68, 75}}},
      {75, 68, 99, {5, 35, 3, 4, {none, none, none}}},
      {-5, 0, 24, {2, 20, 1, 1, {25, 34, 25}}},
      {100, 100, 100, {6, 40, 3, 5, {none, none, none}}},
      {24, 33, 49, {2, 24, 1, 2, {25, 34, 50}}},
      {98, 67, 150, {5, 39, 2, 7, {none, 68, none}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << ", " << c.s << ", " << c.d);
    EXPECT_EQ(coach_effects(c.r, c.s, c.d), c.want);
  }
  // The most negative 32-bit value must still point to the first steps and not to some negative
  // threshold.
  const std::int64_t low = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(coach_effects(low, low, low).next, (std::array{std::optional(25), std::optional(34), std::optional(25)}));
}

TEST(CoachPoints, APlacementNeedsThePointsAndRoomBelow100) {
  // Twice this value plus 2 is 4294967296, exactly 2 to the 32nd.
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Points are checked before the cap. A negative increment is refused as not_enough_points even
  // when the total is affordable, as in 0 - 1 + 1 against 9 points. Placing nothing with no points
  // is accepted.
  const struct {
    CoachTriple current;
    std::int64_t points;
    CoachTriple increments;
    std::optional<CoachTriple> ratings;
    PointsRefusal refusal;
  } cases[] = {
      {{50, 50, 50}, 3, {1, 1, 1}, CoachTriple{51, 51, 51}, {}},
      {{50, 50, 50}, 3, {2, 2, 0}, std::nullopt, PointsRefusal::not_enough_points},
      {{50, 50, 50}, 9, {0, -1, 1}, std::nullopt, PointsRefusal::not_enough_points},
      {{98, 50, 50}, 2, {2, 0, 0}, std::nullopt, PointsRefusal::rating_cap},
      {{98, 50, 50}, 2, {1, 0, 0}, CoachTriple{99, 50, 50}, {}},
      {{50, 50, 50}, 0, {0, 0, 0}, CoachTriple{50, 50, 50}, {}},
      // Increments that would wrap a 32-bit sum to 0 still add up to more than he has.
      {{50, 50, 50}, 3, {kMax, kMax, 2}, std::nullopt, PointsRefusal::not_enough_points},
      {{50, 50, 50}, 1LL << 40, {kMax, kMax, 2}, std::nullopt, PointsRefusal::rating_cap},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.increments[0] << ", " << c.increments[1] << ", " << c.increments[2]);
    const PointsPlacement p = apply_coach_points(c.current, c.points, c.increments);
    EXPECT_EQ(p.ratings, c.ratings);
    // The refusal is compared just for refused rows; accepted rows leave it blank in the table.
    if (!c.ratings) EXPECT_EQ(p.refusal, c.refusal);
  }
  // Spent is the sum of the increments, 1 + 0 + 3, and not the 5 points on hand.
  EXPECT_EQ(apply_coach_points({10, 20, 30}, 5, {1, 0, 3}).spent, 4);
}

TEST(CoachEvaluation, SecurityPointsAndTheFiringLine) {
  // A first season moves security from 50 by the grade alone, titles adding 10 each.
  EXPECT_EQ(job_security(-7.4, 0, 0, 0, 0), 43);
  EXPECT_EQ(job_security(6.5, 0, 0, 0, 1), 67);  // 66.5 rounds away from zero
  EXPECT_EQ(job_security(-30, -30, -30, -30, 0), 0);
  // Unclamped this would be 50 + 75 + 50 = 175, and the case above would be -25.
  EXPECT_EQ(job_security(30, 30, 30, 30, 5), 100);
  EXPECT_EQ(job_security(-10, -8, 4, 2, 0), 37);  // (-40 - 24 + 8 + 2) / 10 x 2.5 + 50 = 36.5
  // Half of the grade plus 15, so 7.5 rounds up to 8 here. The result stops at 0 below.
  EXPECT_EQ(coach_points_for(0), 8);
  EXPECT_EQ(coach_points_for(-15), 0);
  EXPECT_EQ(coach_points_for(-16), 0);
  EXPECT_EQ(coach_points_for(15), 15);
  EXPECT_EQ(coach_points_for(-1), 7);
  // Being fired takes security below 15, a second argument of at least 3 and a true flag; each of
  // the refused cases breaks one of these.
  EXPECT_FALSE(fired_by_security(14, 2, true));
  EXPECT_TRUE(fired_by_security(14, 3, true));
  EXPECT_FALSE(fired_by_security(15, 9, true));
  EXPECT_FALSE(fired_by_security(0, 9, false));
}

TEST(CoachEvaluation, ExpectationRecruitingRetirementAndReputation) {
  // A higher second value pulls the expectation up to the mean, but a lower one never pulls it
  // below the first.
  EXPECT_DOUBLE_EQ(base_expectation(60, 61), 60.5);
  EXPECT_DOUBLE_EQ(base_expectation(60, 20), 60);
  // Half the expected 20 earns 4 and double costs 4, so the ratio counts and not the distance.
  EXPECT_DOUBLE_EQ(recruiting_part(10, 20), 4);
  EXPECT_DOUBLE_EQ(recruiting_part(40, 20), -4);
  EXPECT_DOUBLE_EQ(recruiting_part(1, 300), 6);
  EXPECT_DOUBLE_EQ(recruiting_part(0, 0), 0);
  EXPECT_DOUBLE_EQ(retirement_chance(2027, 2027, true), 0.04);
  EXPECT_DOUBLE_EQ(retirement_chance(2057, 2027, false), 0.22);
  // Two hundred years would push the chance past certainty, so it stops at 1.
  EXPECT_DOUBLE_EQ(retirement_chance(2227, 2027, false), 1);
  // The weights are 5, 4, 3, 2, 1 from the front and are divided by those in use: (80 x 5 + 60 x
  // 4) / 9.
  const std::vector<double> two = {80, 60};
  EXPECT_NEAR(reputation_of(two), 640.0 / 9.0, 1e-12);
  // The sixth value has no weight, so the 1000 must leave no trace in the result.
  const std::vector<double> six = {10, 20, 30, 40, 50, 1000};
  EXPECT_DOUBLE_EQ(reputation_of(six), (50 + 80 + 90 + 80 + 50) / 15.0);
  EXPECT_DOUBLE_EQ(reputation_of({}), 0);
  // A head coach's salary: ratings 50, 50, 50.
  EXPECT_EQ(coach_salary(50, true), 340'000);
}

}  // namespace
}  // namespace hm::engine
