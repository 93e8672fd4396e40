/*
 * Checks that conferences are read from the save in tier order, top first, and that each gets its
 * zero-based place on that ladder.
 */
#include <gtest/gtest.h>

#include "app/promotion/tier_ladder.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

TEST(TierLadder, TieredConferencesTopFirstAndTheirRungs) {
  auto db = test::memory_save_at_version(43);
  test::LeagueShape shape;
  shape.conference_sizes = {2, 2, 2, 2, 2};
  shape.roster_size = 0;
  test::build_league(*db, shape);
  // A freshly built league has no tiers, so both lookups come back empty.
  EXPECT_TRUE(tiered_conference_ids(*db).empty());
  EXPECT_TRUE(tier_index_by_conference(*db).empty());

  // Four tiers, numbered against the id order; conference 5 stays off the ladder.
  db->exec("UPDATE conferences SET tier = CASE id WHEN 1 THEN 4 WHEN 2 THEN 2 WHEN 3 THEN 1 "
           "WHEN 4 THEN 3 END");
  EXPECT_EQ(tiered_conference_ids(*db), (std::vector<std::int64_t>{3, 2, 4, 1}));
  // Rungs count from 0, so conference 3 with tier 1 gets 0 and conference 1 with tier 4 gets 3.
  const auto rungs = tier_index_by_conference(*db);
  EXPECT_EQ(rungs, (std::unordered_map<std::int64_t, std::size_t>{{3, 0}, {2, 1}, {4, 2}, {1, 3}}));
}

}  // namespace
}  // namespace hm::app
