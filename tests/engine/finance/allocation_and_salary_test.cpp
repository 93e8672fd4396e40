/*
 * Fixes the money side of a program: what a recruiting budget buys, what a coach costs and how a
 * staff is rated. The cases sit just below and on the steps, where rounding or a wrong comparison
 * would show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/finance/allocation.hpp"
#include "engine/finance/coach_salary.hpp"
#include "engine/top_four_average.hpp"

namespace hm::engine {
namespace {

TEST(Allocation, WhatRecruitingMoneyBuys) {
  struct Case {
    std::int64_t dollars;
    std::uint32_t pitches;
    std::uint32_t scouts;
  };
  // One pitch per full 100,000 dollars and one scout per full 150,000, so 299,999 buys 2 and 1.
  // Nothing more is gained beyond a million, and a negative budget buys nothing.
  const Case cases[] = {{-5, 0, 0},          {0, 0, 0},          {99'999, 0, 0},       {100'000, 1, 0},
                        {150'000, 1, 1},     {299'999, 2, 1},    {300'000, 3, 2},      {1'000'000, 10, 6},
                        {1'250'000, 10, 6},  {5'000'000, 10, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dollars);
    EXPECT_EQ(bonus_pitches(c.dollars), c.pitches);
    EXPECT_EQ(bonus_scouts(c.dollars), c.scouts);
  }
}

TEST(CoachSalary, ByMeanRating) {
  struct Case {
    double mean;
    std::int64_t assistant;
    std::int64_t head;
  };
  // Head coaches earn 2.5 times as much, worked out before rounding to thousands: at 151 / 3 the
  // head gets 344,000, where 2.5 x 138,000 would be 345,000. Means of 10 and 20 share the lowest
  // salary.
  const Case cases[] = {{10, 50'000, 125'000},  {20, 50'000, 125'000},        {40, 95'000, 238'000},
                        {50, 136'000, 340'000}, {151.0 / 3, 138'000, 344'000}, {60, 186'000, 466'000},
                        {80, 311'000, 777'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mean);
    EXPECT_EQ(coach_salary(c.mean, false), c.assistant);
    EXPECT_EQ(coach_salary(c.mean, true), c.head);
  }
}

TEST(TopFourAverage, StaffDevelopmentRating) {
  EXPECT_EQ(top_four_average(std::vector<std::int32_t>{70, 60, 50, 40, 30}), 55);
  EXPECT_EQ(top_four_average(std::vector<std::int32_t>{70, 50, 40, 30}), 47);
  // The sum is divided by four even when a place is empty, so 180 gives 45 and not 60.
  EXPECT_EQ(top_four_average(std::vector<std::int32_t>{70, 60, 50}), 45);
  // 50 / 4 would be 12.5, which is raised to the floor of 20. The cap at the other end is 80.
  EXPECT_EQ(top_four_average(std::vector<std::int32_t>{50}), 20);
  EXPECT_EQ(top_four_average(std::vector<std::int32_t>{}), 20);
  EXPECT_EQ(top_four_average(std::vector<std::int32_t>{99, 99, 99, 99}), 80);
}

}  // namespace
}  // namespace hm::engine
