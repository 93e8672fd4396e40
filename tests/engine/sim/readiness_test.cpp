/*
 * Checks how a pitcher's past outings turn into a freshness percent, a streak of days worked and
 * his availability to start or relieve. pitcher_freshness judges a single day, while
 * days_until_available also counts the days of rest still needed. Each log lists pairs of day and
 * pitch count.
 */
#include "engine/sim/readiness.hpp"

#include <gtest/gtest.h>

namespace hm::engine {
namespace {

TEST(Readiness, EmptyLogIsFullyRested) {
  const Readiness r = days_until_available({}, 10, 50);
  EXPECT_EQ(r, (Readiness{100, 0, 0, false, true, true, 0, 0}));
}

TEST(Readiness, HundredPitchOutingRecoversByStamina) {
  struct Case {
    double stamina;
    std::vector<int> percents;  // days 0, 1, 2, ...
    int start_in_from_day1;
    int relief_in_from_day1;
  };
  const Case cases[] = {
      {50, {0, 0, 20, 47, 74, 100}, 4, 4},
      {80, {0, 0, 27, 57, 88, 100}, 3, 3},
      {20, {0, 0, 12, 36, 59, 83, 100}, 5, 4},
  };
  const PitchLog log = {{0, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamina);
    for (std::size_t day = 0; day < c.percents.size(); ++day) {
      EXPECT_EQ(pitcher_freshness(log, static_cast<int>(day), c.stamina).percent, c.percents[day])
          << "day " << day;
    }
    // The count runs from day 1, so 4 means day 5. At stamina 20 the 83 percent of day 5 is enough
    // for relief, but a start waits for day 6.
    const Readiness r = days_until_available(log, 1, c.stamina);
    EXPECT_EQ(r.start_ready_in, c.start_in_from_day1);
    EXPECT_EQ(r.relief_ready_in, c.relief_in_from_day1);
  }
}

TEST(Readiness, ThreeStraightDaysRestTheReliever) {
  const PitchLog log = {{0, 25}, {1, 25}, {2, 25}};
  const Readiness r = days_until_available(log, 3, 50);
  EXPECT_EQ(r.consecutive_days, 3);
  EXPECT_EQ(r.percent, 80);  // streak costs 16, day 2 leaves 31 - 27 = 4
  EXPECT_FALSE(r.start_available);
  EXPECT_FALSE(r.relief_available);
  EXPECT_EQ(r.relief_ready_in, 1);
  EXPECT_EQ(r.pitches_7_days, 75u);
}

TEST(Readiness, PitchingTodayMakesHimUnavailable) {
  const Readiness r = pitcher_freshness(PitchLog{{5, 1}}, 5, 80);
  EXPECT_TRUE(r.pitched_today);
  EXPECT_GE(r.percent, 85);
  // The percent is still high after one pitch, so it's today's outing that rules him out.
  EXPECT_FALSE(r.start_available);
  EXPECT_FALSE(r.relief_available);
}

TEST(Readiness, ZeroPitchLineIsADayOff) {
  const Readiness r = pitcher_freshness(PitchLog{{4, 0}, {3, 20}}, 5, 50);
  EXPECT_EQ(r.consecutive_days, 0);
  EXPECT_EQ(r.percent, 100);  // 26 load two days back is forgiven
}

TEST(Readiness, AllowanceClampsStamina) {
  const PitchLog log = {{0, 100}};
  for (int day = 0; day < 7; ++day) {
    EXPECT_EQ(pitcher_freshness(log, day, 5).percent, pitcher_freshness(log, day, 20).percent);
    EXPECT_EQ(pitcher_freshness(log, day, 99).percent, pitcher_freshness(log, day, 80).percent);
  }
}

TEST(Readiness, IgnoresLaterAndOldEntriesAndSaturates) {
  // Day 6 looks back to day 0, so days -1 and 7 drop out. The two outings on day 3 add up to
  // 8000000000, which would wrap to 3705032704 in 32 bits; the total stops at the maximum instead.
  const PitchLog log = {{-1, 50}, {7, 50}, {3, 4000000000u}, {3, 4000000000u}};
  const Readiness r = pitcher_freshness(log, 6, 50);
  EXPECT_EQ(r.pitches_7_days, 4294967295u);
  // Future entries are not assumed when counting the days until available.
  EXPECT_EQ(days_until_available(PitchLog{{2, 100}}, 1, 50).start_ready_in, 0);
}

}  // namespace
}  // namespace hm::engine
