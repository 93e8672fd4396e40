/*
 * Sends a universe to the tier_universe command and checks the one it answers with. The
 * conferences are replaced by tiers filled by prestige, while the programs keep the order they
 * were sent in. Neither test opens a save, since the command works from its arguments alone.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

TEST(TierUniverse, AnswersTheTieredUniverseWithProgramsInTheirOrder) {
  test::FakePlatform platform(std::nullopt);
  Session session;
  json::object universe = test::small_universe_json(12);
  json::array& programs = universe["programs"].as_array();
  // Prestige climbs from 40 to 51 with the index, so the later six programs are the stronger half.
  // programs refers into universe, so these values go out with the request.
  for (std::size_t i = 0; i < programs.size(); ++i) programs[i].as_object()["prestige"] = 40 + static_cast<int>(i);

  const test::Answer a = test::call(session, platform, "tier_universe", json::serialize(json::object{{"universe", universe}}));
  ASSERT_TRUE(a.ok) << a.text;
  const json::value reply = json::parse(a.text);
  EXPECT_EQ(json::serialize(reply.at("conferences")),
            R"([{"abbrev":"T1","name":"Tier 1"},{"abbrev":"T2","name":"Tier 2"}])");
  const json::array& tiered = reply.at("programs").as_array();
  ASSERT_EQ(tiered.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(tiered[i].at("school"), programs[i].at("school"));
    // Indexes 6 to 11, with prestige 46 to 51, land in the top tier.
    EXPECT_EQ(tiered[i].at("conference"), i >= 6 ? "T1" : "T2") << i;
  }
  // Whole-degree locations keep their fraction in the reply.
  EXPECT_NE(a.text.find(R"("lat":40.0,"lon":-90.0)"), std::string::npos) << a.text;
}

TEST(TierUniverse, NeedsItsUniverseButNoSave) {
  test::FakePlatform platform(std::nullopt);
  Session session;
  EXPECT_EQ(test::call(session, platform, "tier_universe", "{}").text,
            "invalid args `universe` for command `tier_universe`: command tier_universe missing "
            "required key universe");
  const test::Answer empty = test::call(session, platform, "tier_universe",
                                        R"({"universe":{"name":"None","conferences":[],"programs":[]}})");
  ASSERT_TRUE(empty.ok) << empty.text;
  // Even with no programs to place, the reply holds one tier.
  EXPECT_EQ(json::serialize(json::parse(empty.text).at("conferences")), R"([{"abbrev":"T1","name":"Tier 1"}])");
}

}  // namespace
}  // namespace hm::app
