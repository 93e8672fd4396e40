/*
 * Pins the multipliers that scale player development: budget, coaching staff, facilities and
 * playing time. Each test feeds values inside the useful range and beyond it, since the factors
 * are meant to level off and not to run away with extreme input. The staff tests also fix how
 * lists shorter than four, negative ratings and halves are handled.
 */
#include "engine/development/development_factors.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/top_four_average.hpp"

namespace hm::engine {
namespace {

TEST(DevelopmentFactors, MoneyRatingByBudget) {
  struct Case {
    std::int64_t dollars;
    std::int32_t rating;
  };
  // Returns shrink as the budget grows: the first 50,000 dollars add 15 points, while the second
  // million adds 4. A negative budget counts as none.
  for (const Case& c : {Case{-5, 20}, {0, 20}, {50'000, 35}, {100'000, 43}, {200'000, 52}, {300'000, 58},
                        {500'000, 65}, {1'000'000, 74}, {2'000'000, 78}}) {
    EXPECT_EQ(money_rating(c.dollars), c.rating) << c.dollars;
  }
}

TEST(DevelopmentFactors, StaffAndMoneyBlendStaysWithinItsBounds) {
  EXPECT_EQ(staff_money_multiplier(20, 20), 0.8);
  EXPECT_EQ(staff_money_multiplier(80, 80), 1.2);
  EXPECT_EQ(staff_money_multiplier(50, 50), 1.0);
  // Ratings outside 20 to 80 give the same result as the nearest bound.
  EXPECT_EQ(staff_money_multiplier(0, 0), 0.8);
  EXPECT_EQ(staff_money_multiplier(99, 99), 1.2);
  for (std::int32_t money : {20, 43, 80}) {
    for (std::int32_t staff : {20, 47, 80}) {
      const StaffMoneySplit s = split_staff_money(money, staff);
      // The two shares are offsets from 1 and must add up to the combined multiplier, so that a
      // breakdown shown to the player agrees with the growth applied.
      EXPECT_NEAR(1.0 + s.staff + s.money, staff_money_multiplier(money, staff), 1e-12) << money << " " << staff;
    }
  }
  // 50 is the neutral rating, where both shares must be exactly zero.
  const StaffMoneySplit even = split_staff_money(50, 50);
  EXPECT_EQ(even.staff, 0.0);
  EXPECT_EQ(even.money, 0.0);
}

TEST(DevelopmentFactors, FacilityLevelsAgeAndFactor) {
  struct Case {
    std::int64_t level, age;
    std::int32_t effective;
    double factor;
  };
  // A facility loses one level at age 15 and another at 25, but never falls below 0. Each
  // effective level is worth 0.08 on a base of 0.84, so level 4 gives 0.84 + 0.32 = 1.16. A
  // negative age wears nothing off.
  for (const Case& c : {Case{5, 14, 5, 1.24}, {5, 15, 4, 1.16}, {5, 25, 3, 1.08}, {1, 30, 0, 0.84},
                        {2, -3, 2, 1.0}, {0, 0, 0, 0.84}}) {
    EXPECT_EQ(effective_facility_level(c.level, c.age), c.effective) << c.level << " " << c.age;
    EXPECT_DOUBLE_EQ(facility_factor(c.effective), c.factor);
  }
}

TEST(DevelopmentFactors, PlayingTimeFactor) {
  EXPECT_DOUBLE_EQ(playing_time_factor(0.0), 0.9);
  // A share of 0.06 is neutral, and anything past 0.12 earns nothing more.
  EXPECT_DOUBLE_EQ(playing_time_factor(0.06), 1.0);
  EXPECT_DOUBLE_EQ(playing_time_factor(0.12), 1.1);
  EXPECT_DOUBLE_EQ(playing_time_factor(1.7), 1.1);
}

TEST(DevelopmentFactors, StaffPicksAndRating) {
  const std::vector<std::int32_t> staff = {10, 30, 60, 90};
  // Each coach brings one pick plus one per full 25 points: 1 + 2 + 3 + 4.
  EXPECT_EQ(training_picks(staff), 10);
  // The sum of 190 over four is 47.5, and the half is dropped.
  EXPECT_EQ(top_four_average(staff), 47);
  EXPECT_EQ(training_picks({}), 0);
  EXPECT_EQ(top_four_average({}), 20);
  const std::vector<std::int32_t> negative = {-40, 99, 99, 99, 99, 0};
  // The coaches at -40 and 0 still bring one pick each, and the four at 99 bring four each.
  EXPECT_EQ(training_picks(negative), 1 + 4 * 4 + 1);
  EXPECT_EQ(top_four_average(negative), 80);
  const std::vector<std::int32_t> low = {-40, 60, 60, 60};
  EXPECT_EQ(top_four_average(low), 35);  // (60 x 3 - 40) / 4
}

}  // namespace
}  // namespace hm::engine
