/*
 * Checks what scouting reveals of a recruit and who does it: a narrow band from a report, the
 * wider rough band known without one, the number of reports a coach may file, and the choice of
 * coach. Both bands depend on the seed and the recruit id, so the same recruit shows the same
 * bands each time.
 */
#include "engine/recruiting/scouting.hpp"

#include <gtest/gtest.h>

namespace hm::engine {
namespace {

Ratings ratings_of(std::initializer_list<std::int32_t> values) {
  Ratings r;
  for (std::int32_t v : values) r.push_back(v);
  return r;
}

TEST(Scouting, AReportShiftsEveryBandAlike) {
  const ScoutEstimate e = scout_estimate(11259375, 1234, 55, ratings_of({60, 40, 80, 20, 50}));
  EXPECT_EQ(e.ovr, (RatingRange{51, 55}));
  // Here each band runs from four below the true value up to it. For the 20 that would be 16 to
  // 20, so the band slides up to 20 to 24 and keeps its width.
  EXPECT_EQ(e.ratings, (std::vector<RatingRange>{{56, 60}, {36, 40}, {76, 80}, {20, 24}, {46, 50}}));
  EXPECT_EQ(rough_ovr_band(11259375, 1234, 55), (RatingRange{45, 55}));
}

TEST(Scouting, BandsAlwaysHoldTheTrueValueAndLieInsideTheRoughBand) {
  for (std::int64_t id = 1; id <= 400; ++id) {
    for (std::int32_t t : {20, 21, 35, 55, 70, 79, 80}) {
      // The fixed ratings 20 and 80 sit at the ends of the scale, to show that no shift carries a
      // band past either end.
      const ScoutEstimate e = scout_estimate(77, id, t, ratings_of({t, 20, 80}));
      const RatingRange rough = rough_ovr_band(77, id, t);
      ASSERT_LE(e.ovr.lo, t);
      ASSERT_GE(e.ovr.hi, t);
      ASSERT_GE(e.ovr.lo, rough.lo);
      ASSERT_LE(e.ovr.hi, rough.hi);
      ASSERT_LE(rough.lo, t);
      ASSERT_GE(rough.hi, t);
      ASSERT_GE(e.ratings[1].lo, 20);
      ASSERT_EQ(e.ratings[2].hi, 80);
    }
  }
  EXPECT_EQ(scout_estimate(3, 9, 80, ratings_of({80})).ovr, (RatingRange{76, 80}));
}

TEST(Scouting, CapacityPerCoach) {
  EXPECT_EQ(scouting_reports_allowed(0, false, 6), 1u);
  EXPECT_EQ(scouting_reports_allowed(33, false, 0), 1u);
  EXPECT_EQ(scouting_reports_allowed(34, false, 0), 2u);
  EXPECT_EQ(scouting_reports_allowed(100, false, 5), 3u);
  EXPECT_EQ(scouting_reports_allowed(250, false, 0), 3u);
  EXPECT_EQ(scouting_reports_allowed(-5, false, 0), 1u);
  // The third number counts only when the flag is set: a rating of 50 gives 2 reports, plus 2
  // makes 4. Without the flag, the 6 and 5 above add nothing.
  EXPECT_EQ(scouting_reports_allowed(50, true, 2), 4u);
}

TEST(Scouting, TheCoachWithTheMostLeftFilesTheLaterOfEquals) {
  // The fields are id, reports used and reports allowed. Coaches 1 and 2 both have two left, so
  // the later one files; coach 3 has none.
  const std::vector<CoachScouting> even = {{1, 0, 2}, {2, 1, 3}, {3, 2, 2}};
  EXPECT_EQ(pick_scouting_coach(even), 2);
  const std::vector<CoachScouting> more = {{1, 0, 3}, {2, 0, 2}};
  EXPECT_EQ(pick_scouting_coach(more), 1);
  const std::vector<CoachScouting> spent = {{1, 2, 2}, {2, 3, 3}};
  EXPECT_EQ(pick_scouting_coach(spent), std::nullopt);
  EXPECT_EQ(pick_scouting_coach({}), std::nullopt);
}

}  // namespace
}  // namespace hm::engine
