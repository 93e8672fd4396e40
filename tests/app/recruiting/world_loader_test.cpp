// The loaded world's interest table against one worked out afresh from the same rows, while
// the loader keeps the year's distances: a moved home or campus, another state, another
// class or another seed must never be answered from what an earlier load kept.
#include <gtest/gtest.h>

#include <string>

#include "app/recruiting/recruiting_world_loader.hpp"
#include "engine/recruiting/interest.hpp"
#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

struct WorldLoader : test::RecruitingFixture {
  void SetUp() override {
    RecruitingFixture::SetUp();
    open_recruiting();
  }

  // The table load_recruiting_world answered against a fresh baseline_interest of its rows.
  void expect_fresh_interest(const std::string& trace) {
    SCOPED_TRACE(trace);
    const engine::RecruitingWorld world = load_recruiting_world(*db);
    ASSERT_FALSE(world.recruits.empty());
    EXPECT_EQ(world.interest,
              engine::baseline_interest(world.recruits, world.programs, world.seed, world.pitch_gains));
  }
};

TEST_F(WorldLoader, EveryLoadGivesTheInterestOfTheRowsAsTheyStandNow) {
  expect_fresh_interest("first load");
  const std::string recruit = std::to_string(first_recruit());
  const std::vector<std::pair<std::string, std::string>> changes = {
      {"the same rows again", "SELECT 1"},
      {"a recruit's home moved", "UPDATE players SET home_lat = home_lat + 4, home_lon = home_lon - 7 WHERE id = " + recruit},
      {"a recruit's home state", "UPDATE players SET home_state = (SELECT state FROM programs WHERE id = 2) WHERE id = " + recruit},
      {"a campus moved", "UPDATE programs SET lat = lat - 3, lon = lon + 5 WHERE id = 2"},
      {"a campus's state", "UPDATE programs SET state = 'ZZ' WHERE id = 3"},
      {"another seed", "UPDATE game SET seed = seed + 1"},
      {"a recruit less in the class", "UPDATE players SET stars = NULL WHERE id = " + recruit},
      {"a pitch gain", "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) "
                       "SELECT 2027, 1, MAX(id), 1, (SELECT MIN(id) FROM coaches WHERE program_id = 1), 9, 0 "
                       "FROM players WHERE status = 'recruit'"},
  };
  for (const auto& [what, sql] : changes) {
    db->exec(sql);
    expect_fresh_interest(what);
  }
}

}  // namespace
}  // namespace hm::app
