/*
 * Orders the members of each conference from given records and RPI values, first under the default
 * rules and then with promotion switched on.
 */
#include <gtest/gtest.h>

#include "app/save/rules_store.hpp"
#include "app/standings/conference_standing.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

TEST(ConferenceStanding, ConferenceRecordThenOverallUnlessTiersThenRpiThenId) {
  auto db = test::memory_save_at_version(42);
  test::LeagueShape shape;
  shape.roster_size = 0;
  test::build_league(*db, shape);
  const std::unordered_map<std::int64_t, ProgramRecord> records = {
      {1, {1, 1, 1, 0}}, {2, {2, 0, 1, 0}}, {3, {0, 1, 0, 1}}};
  const engine::RpiMap rpi = {{1, 0.6}, {2, 0.4}, {6, 0.1}};

  std::vector<engine::ConferenceStanding> s = conference_members_by_standing(*db, records, rpi);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].conference_id, 1);
  EXPECT_EQ(s[0].members, (std::vector<std::int64_t>{2, 1, 3, 4}));
  EXPECT_EQ(s[1].members, (std::vector<std::int64_t>{6, 5, 7, 8}));

  // Programs 1 and 2 are both 1-0 in the conference. Without tiers the 2-0 overall record puts 2
  // first; with promotion that step is skipped, and the RPI of 0.6 against 0.4 puts 1 first.
  Rules tiers = shape.rules;
  tiers.promotion = 2;
  store_rules(*db, tiers);
  s = conference_members_by_standing(*db, records, rpi);
  EXPECT_EQ(s[0].members, (std::vector<std::int64_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace hm::app
