/*
 * Checks the yearly overall history, the rounding of miles and the map of hometowns. The history
 * and map tests write rows directly into a save, call the command and compare the reply as exact
 * JSON or field by field; the rounding is called as a plain function.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/profile/hometown_map.hpp"
#include "engine/world/hometown.hpp"
#include "tests/app/profile/profile_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

using PlayerHistory = test::ProfileSave;

// The first development row gives its year the rating before; each row then gives the following
// year the rating after. For player 2 that is 60 in 2027, 64 in 2028 and 70 in 2030. The 66 stored
// before 2029 is not shown, and 2029 stays a gap.
TEST_F(PlayerHistory, AnswersTheOverallBySeasonWithoutFillingGaps) {
  test::add_player(*db, 1, 1, "SS");
  test::add_player(*db, 2, 1, "SP");
  // The rows of player 1 go in with the later year first, so the reply has to sort them.
  exec("INSERT INTO development (player_id, year, ovr_before, ovr_after) VALUES "
       "(1, 2028, 64, 69), (1, 2027, 60, 64), (2, 2027, 60, 64), (2, 2029, 66, 70)");
  EXPECT_EQ(json::serialize(ok("player_history", R"({"playerId":1})")),
            R"([{"year":2027,"ovr":60},{"year":2028,"ovr":64},{"year":2029,"ovr":69}])");
  EXPECT_EQ(json::serialize(ok("player_history", R"({"playerId":2})")),
            R"([{"year":2027,"ovr":60},{"year":2028,"ovr":64},{"year":2030,"ovr":70}])");
  // Never developed, or no such player: nothing to draw.
  test::add_player(*db, 3, 1, "C");
  EXPECT_EQ(json::serialize(ok("player_history", R"({"playerId":3})")), "[]");
  EXPECT_EQ(json::serialize(ok("player_history", R"({"playerId":99})")), "[]");
}

TEST(WholeMiles, RoundsHalvesAwayAndStaysInRange) {
  // Halves go up, as 767.5 to 768. Negative values and NaN give 0, and anything too large gives
  // the highest 32-bit value, since converting a double outside the target's range is undefined in
  // C++.
  const struct { double miles; std::uint32_t whole; } cases[] = {
      {0.0, 0}, {0.49, 0}, {0.5, 1}, {767.5, 768}, {-3.0, 0},
      {std::nan(""), 0}, {5e9, 4294967295u}, {std::numeric_limits<double>::infinity(), 4294967295u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.miles);
    EXPECT_EQ(whole_miles(c.miles), c.whole);
  }
}

class HometownMap : public test::ProfileSave {
 protected:
  void home(std::int64_t id, double lat, double lon) {
    exec("UPDATE players SET home_lat = " + std::to_string(lat) + ", home_lon = " +
         std::to_string(lon) + " WHERE id = " + std::to_string(id));
  }
  void season(std::int64_t id, std::int64_t program, int year) {
    exec("INSERT INTO player_seasons (player_id, year, program_id) VALUES (" + std::to_string(id) +
         ", " + std::to_string(year) + ", " + std::to_string(program) + ")");
  }
};

TEST_F(HometownMap, AnswersTheCampusAndEveryPlayerWhoIsOrWasThere) {
  // Program 1's campus is at 40, -90.
  test::add_player(*db, 9, 1, "SS");      // current, no closed season yet, from campus
  test::add_player(*db, 4, 2, "CF");      // played 2026-2027 here, now at program 2
  test::add_player(*db, 6, 1, "C");       // current, one closed season
  test::add_player(*db, 7, 1, "RP");      // a signed recruit, not on the roster yet
  test::add_player(*db, 8, 3, "LF");      // never here
  // He still has program 1 in his row, so it is the status that must keep him off the map.
  exec("UPDATE players SET status = 'recruit' WHERE id = 7");
  home(4, 41.2565, -95.9345);
  home(6, 41.2565, -95.9345);
  season(4, 1, 2026);
  season(4, 1, 2027);
  // A later season elsewhere must not stretch his years at program 1, which end in 2027.
  season(4, 2, 2028);
  season(6, 1, 2028);
  season(8, 3, 2028);

  const test::Answer answer = test::call(session, platform, "hometown_map", R"({"programId":1})");
  ASSERT_TRUE(answer.ok) << answer.text;
  // Compared as text because parsing would hide the order of the keys and the form of 40.0.
  EXPECT_TRUE(answer.text.starts_with(R"({"campus":{"city":"A","state":"IA","lat":40.0,"lon":-90.0},)"))
      << answer.text;
  const json::object map = json::parse(answer.text).as_object();
  const json::array& players = map.at("players").as_array();
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(test::keys_of(players[0].as_object()),
            "id first_name last_name position hometown home_state lat lon miles first_year "
            "last_year current ");
  const auto miles = static_cast<std::int64_t>(
      std::round(engine::haversine_miles(40, -90, 41.2565, -95.9345)));
  // Makes sure the expected distance is a real one, so a reply of zero miles can't pass.
  ASSERT_GT(miles, 300);
  EXPECT_NE(answer.text.find(
                R"({"id":4,"first_name":"First4","last_name":"Last4","position":"CF","hometown":"Town4",)"
                R"("home_state":"ST","lat":41.2565,"lon":-95.9345,"miles":)" + std::to_string(miles) +
                R"(,"first_year":2026,"last_year":2027,"current":false})"),
            std::string::npos)
      << answer.text;
  // Players come by id, 4, 6 and 9, although 9 was inserted first.
  EXPECT_EQ(players[1].at("id").as_int64(), 6);
  EXPECT_EQ(players[1].at("miles").as_int64(), miles);  // same town, same distance
  EXPECT_EQ(players[1].at("first_year").as_int64(), 2028);
  EXPECT_EQ(players[1].at("last_year").as_int64(), 2028);
  EXPECT_TRUE(players[1].at("current").as_bool());
  EXPECT_EQ(players[2].at("id").as_int64(), 9);
  EXPECT_EQ(players[2].at("miles").as_int64(), 0);
  EXPECT_TRUE(players[2].at("first_year").is_null());
  EXPECT_TRUE(players[2].at("last_year").is_null());
  EXPECT_TRUE(players[2].at("current").as_bool());

  // A program that exists but never had a player gives an empty list, unlike the unknown program
  // in the next test.
  EXPECT_TRUE(ok("hometown_map", R"({"programId":4})").at("players").as_array().empty());
}

TEST_F(HometownMap, AnUnknownProgramIsAPlainMessageAndADatabaseFaultStaysOne) {
  EXPECT_EQ(error("hometown_map", R"({"programId":77})"), "that program doesn't exist");
  // The same command now fails inside the database. Searching backwards from position 0 finds the
  // prefix only at the very start, so the result 0 means the message begins with it.
  exec("DROP TABLE player_seasons");
  EXPECT_EQ(error("hometown_map", R"({"programId":1})").rfind("database error: ", 0), 0u);
}

}  // namespace
}  // namespace hm::app
