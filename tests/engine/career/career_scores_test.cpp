/*
 * Pins the curve that turns a national rank into a score, and the goals, pace, verdicts and job
 * bands judged on such scores. Expected values sit in tables whose rows fall on both sides of a
 * threshold, so moving an edge by one rank or a hundredth of a point fails a named row. The rank
 * curve comes first because the goal and pace tests build on it: a goal is the curve read
 * backwards, and pace compares a rank's score with an expectation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/career/career_scores.hpp"
#include "engine/career/season_score.hpp"

namespace hm::engine {
namespace {

// The score is flat at 99 for the top ranks and falls to 15 for last place. Neighbouring ranks
// such as 8 and 9, 16 and 17 or 64 and 65 are listed in pairs because the goal cases further down
// turn on the gap between them.
TEST(RankScore, ReferenceValuesForThreeHundredProgramsAndAFieldOf64) {
  const struct {
    std::uint64_t rank;
    double score;
  } cases[] = {{1, 99},       {2, 99},       {8, 96.869},   {9, 93.427},   {16, 90.364},
               {17, 87.931},  {32, 81.588},  {33, 79.175},  {64, 66.989},  {65, 64.616},
               {96, 53.687},  {97, 52.355},  {150, 36.668}, {200, 25.444}, {300, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    // The table is rounded to three decimals, so half of the last digit is the allowed error.
    EXPECT_NEAR(rank_score(c.rank, 300, 64), c.score, 0.0005);
  }
  // Rank 0 is treated as rank 1 and does not run off the top of the curve.
  EXPECT_EQ(rank_score(0, 300, 64), rank_score(1, 300, 64));
  // A lone program stands first.
  EXPECT_EQ(rank_score(1, 1, 64), 99.0);
  // Last of 300 scores 15, and 32.5 is the midpoint between that and the 50 passed in.
  EXPECT_DOUBLE_EQ(evaluation_score(50.0, 300, 300, 64), 32.5);
}

TEST(ExpectedFinish, TheWorstRankThatMeetsTheExpectationSetsTheGoal) {
  using K = MandateGoalKind;
  // To trace a row, 90 with 300 programs and a field of 64 gives rank 16, because rank 16 scores
  // 90.364 and rank 17 just 87.931. An expectation of 3 lies below the curve's floor of 15, so
  // last place already meets it. With a field of 8, rank 15 falls outside the field and the goal
  // becomes an RPI rank. Zero programs gives the same goal as one.
  const struct {
    double x;
    std::uint64_t programs, field;
    MandateGoal goal;
  } cases[] = {
      {99, 300, 64, {K::omaha, 3}},       {95, 300, 64, {K::omaha, 8}},      {90, 300, 64, {K::super, 16}},
      {80, 300, 64, {K::tournament, 32}}, {65, 300, 64, {K::tournament, 64}}, {60, 300, 64, {K::rpi, 80}},
      {50, 300, 64, {K::rpi, 105}},       {15, 300, 64, {K::rpi, 300}},       {3, 300, 64, {K::rpi, 300}},
      {90, 300, 32, {K::tournament, 12}}, {65, 300, 32, {K::rpi, 65}},        {85, 300, 16, {K::super, 16}},
      {85, 300, 8, {K::rpi, 15}},         {15, 298, 64, {K::rpi, 298}},       {50, 1, 64, {K::omaha, 1}},
      {50, 0, 64, {K::omaha, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " of " << c.programs << ", field " << c.field);
    EXPECT_EQ(expected_finish(c.x, c.programs, c.field), c.goal);
  }
}

TEST(SeasonPace, FourPointsEitherSideIsOnTrack) {
  // Rank 32 scores about 81.588. That value and the same value plus or minus 4 lie between 64 and
  // 128, so the sums are exact and the edge cases below are free of rounding.
  const double at_rank_32 = rank_score(32, 300, 64);
  EXPECT_EQ(season_pace(32, 300, 64, at_rank_32 - 4.0001), Pace::ahead);
  EXPECT_EQ(season_pace(32, 300, 64, at_rank_32 - 4), Pace::on_track);
  EXPECT_EQ(season_pace(32, 300, 64, at_rank_32 + 4), Pace::on_track);
  EXPECT_EQ(season_pace(32, 300, 64, at_rank_32 + 4.0001), Pace::behind);
  // No ordered comparison with NaN holds, yet an expectation that is not a number must still give
  // a definite answer, here behind.
  EXPECT_EQ(season_pace(32, 300, 64, std::numeric_limits<double>::quiet_NaN()), Pace::behind);
}

TEST(CareerBands, VerdictsAndSecurityBandsAtTheirEdges) {
  // A grade exactly on 8 or -12 belongs to the better verdict. NaN must end in the lowest one.
  const struct {
    double grade;
    SeasonVerdict verdict;
  } verdicts[] = {{8, SeasonVerdict::exceeded},     {7.99, SeasonVerdict::met},  {-4, SeasonVerdict::met},
                  {-12, SeasonVerdict::fell_short}, {-12.01, SeasonVerdict::failed},
                  {std::nan(""), SeasonVerdict::failed}};
  for (const auto& c : verdicts) {
    SCOPED_TRACE(c.grade);
    EXPECT_EQ(season_verdict(c.grade), c.verdict);
  }
  // Each band includes its lower edge: 60, 35 and 15 stay in the better band, and one point less
  // drops to the next.
  const struct {
    std::int32_t security;
    JobSecurity status;
  } bands[] = {{60, JobSecurity::secure},   {59, JobSecurity::stable},   {35, JobSecurity::stable},
               {34, JobSecurity::hot_seat}, {15, JobSecurity::hot_seat}, {14, JobSecurity::danger}};
  for (const auto& c : bands) {
    SCOPED_TRACE(c.security);
    EXPECT_EQ(security_status(c.security), c.status);
  }
}

TEST(SeasonScore, OnlyTheSumIsCapped) {
  // A full standing with a title reaches the cap of 99. From a standing of 0, a regional adds 4 to
  // the base of 15.
  EXPECT_DOUBLE_EQ(season_score(1, SeasonFinish::champion), 99);
  EXPECT_DOUBLE_EQ(season_score(0, SeasonFinish::none), 15);
  EXPECT_DOUBLE_EQ(season_score(0, SeasonFinish::regional), 19);
  EXPECT_DOUBLE_EQ(standing_fraction(std::nullopt, 300), 0);
  // A lone program is both first and last, and it counts as first. Last of 300 gets 0.
  EXPECT_DOUBLE_EQ(standing_fraction(1, 1), 1);
  EXPECT_DOUBLE_EQ(standing_fraction(300, 300), 0);
  EXPECT_DOUBLE_EQ(standing_fraction(0, 300), 1);
}

}  // namespace
}  // namespace hm::engine
