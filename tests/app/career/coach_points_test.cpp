/*
 * Spends a head coach's points on his three ratings and checks what given ratings are worth. A
 * successful spend answers with the new ratings and the points left, and a refused one must leave
 * the row untouched, so the tests read the table again afterwards. The effects are computed from
 * the arguments alone and are asked for with no save open.
 */
#include <gtest/gtest.h>

#include "app/lib/command_table.hpp"
#include "tests/app/career/career_fixture.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

using CoachPoints = CareerFixture;

// Builds the arguments both commands take. 64-bit parameters let a test send values whose sum
// doesn't fit in 32 bits.
std::string triple(std::int64_t r, std::int64_t s, std::int64_t d) {
  return R"({"recruiting":)" + std::to_string(r) + R"(,"scouting":)" + std::to_string(s) +
         R"(,"development":)" + std::to_string(d) + "}";
}

TEST_F(CoachPoints, PlacingPointsRaisesRatingsAndSpendsThem) {
  // Recruiting starts one below the limit of 99, so the single point placed there just fits.
  const std::int64_t coach = add_coach({.program = 1, .recruiting = 98, .scouting = 40, .development = 60, .points = 3});
  set_phase("development");  // any phase will do
  EXPECT_EQ(json::serialize(ok("spend_coach_points", triple(1, 1, 0))),
            R"({"recruiting":99,"scouting":41,"development":60,"points":1})");
  // Placing nothing is allowed and changes nothing.
  EXPECT_EQ(json::serialize(ok("spend_coach_points", triple(0, 0, 0))),
            R"({"recruiting":99,"scouting":41,"development":60,"points":1})");
  EXPECT_EQ(scalar("SELECT points FROM coaches WHERE id = " + std::to_string(coach)), 1);
}

TEST_F(CoachPoints, RefusalsInOrderLeaveTheCoachAsHeWas) {
  set_phase("preseason", std::nullopt);
  EXPECT_EQ(run("spend_coach_points", triple(1, 0, 0)).text, "choose a program first");
  set_phase("preseason");
  EXPECT_EQ(run("spend_coach_points", triple(1, 0, 0)).text, "choose a program first");  // no head coach
  add_coach({.program = 1, .recruiting = 98, .points = 3});
  // The points are checked before the limit: 2 + 2 is more than the 3 he has, and 98 + 2 would
  // also pass 99, yet the points are named. In the second case the sum is 0, but a negative share
  // is refused.
  const struct {
    std::int64_t r, s, d;
    const char* text;
  } cases[] = {
      {2, 2, 0, "not that many points"},
      {0, -1, 1, "not that many points"},
      {2, 0, 0, "ratings top out at 99"},
      // A 32-bit sum of these wraps to 0; taken in 64 bits it is far more than 3.
      {2147483647, 2147483647, 2, "not that many points"},
      {2147483647, 1, 0, "not that many points"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(run("spend_coach_points", triple(c.r, c.s, c.d)).text, c.text);
  }
  // Now the points suffice, so the limit has to catch it: 50 + 2147483600 is 2147483650, past the
  // 32-bit maximum of 2147483647, and must not wrap to a small rating.
  db->exec("UPDATE coaches SET points = 2147483647");
  EXPECT_EQ(run("spend_coach_points", triple(0, 2147483600, 0)).text, "ratings top out at 99");
  // Both ratings in one number: 98 * 1000 + 50.
  EXPECT_EQ(scalar("SELECT recruiting * 1000 + scouting FROM coaches"), 98'050);
  EXPECT_EQ(scalar("SELECT points FROM coaches"), 2147483647);
  // A missing rating is an error and isn't taken as 0.
  EXPECT_FALSE(run("spend_coach_points", R"({"recruiting":1,"scouting":0})").ok);
}

TEST_F(CoachPoints, EffectsAreAnsweredOnTheDispatcherThreadWithoutASave) {
  const app::CommandSpec* spec = app::command_table().find("coach_effects");
  ASSERT_NE(spec, nullptr);
  EXPECT_EQ(spec->thread, app::CommandThread::Main);
  EXPECT_FALSE(spec->session);
  // Closing the save shows that the answer doesn't depend on one.
  session.open.reset();
  // next gives, for recruiting, scouting and development in turn, the higher rating at which
  // something improves.
  EXPECT_EQ(json::serialize(ok("coach_effects", triple(60, 40, 74))),
            R"({"pitches":4,"budget":32,"scouts":2,"picks":3,"next":[75,68,75]})");
  // With nothing further to gain next is null, for recruiting and scouting already at 75 and 68.
  EXPECT_EQ(json::serialize(ok("coach_effects", triple(75, 68, 99))),
            R"({"pitches":5,"budget":35,"scouts":3,"picks":4,"next":[null,null,null]})");
  EXPECT_FALSE(run("coach_effects", R"({"recruiting":"high","scouting":1,"development":1})").ok);
}

}  // namespace
}  // namespace hm::test
