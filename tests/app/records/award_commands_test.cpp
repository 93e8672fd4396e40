/*
 * Runs the award commands against a save whose 2027 awards have been chosen and compares their
 * JSON replies with the stored rows. The fixture inserts the year's statistics, lets the game
 * choose the awards from them, then hands the save to the session that the commands read. Tests
 * keep a raw pointer to the same database, so rows they add or change show up in the next call.
 * Covered are the yearly list, one program's honors, the ceremony for the user's conference, and
 * the errors for bad input or no open save.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/profile/season_stats_steps.hpp"
#include "tests/app/profile/award_year_fixture.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// The award year of the profile tests, chosen, in a session; the game is in 2028.
class AwardCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = test::stats_save(2028);
    test::insert_award_year(*owned);
    // The choice reads the award year's rows, so they must be inserted first.
    choose_season_awards(*owned, 2027);
    db = owned.get();
    session.open.emplace(OpenSave{"awards", std::move(owned), {}});
  }

  // Runs a command that should succeed. A failure is reported here and gives a null value, so the
  // error text is not parsed as JSON.
  json::value ok(std::string_view command, const std::string& args) {
    const test::Answer a = test::call(session, platform, command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  std::string error(std::string_view command, const std::string& args) {
    const test::Answer a = test::call(session, platform, command, args);
    EXPECT_FALSE(a.ok) << a.text;
    return a.text;
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  // Not owned: it points into the save held by session.open and is valid only while that save is
  // open.
  SQLite::Database* db = nullptr;
};

TEST_F(AwardCommands, AwardsOfAYearComeNationalFirstWithTheirStatLines) {
  const json::array entries = ok("awards", R"({"year":2027})").as_array();
  ASSERT_FALSE(entries.empty());
  // One entry per stored row. The count takes in every year, which works because 2027 is the only
  // year with awards here.
  EXPECT_EQ(static_cast<std::int64_t>(entries.size()),
            db->execAndGet("SELECT COUNT(*) FROM awards").getInt64());
  const json::object& first = entries[0].as_object();
  // Objects keep their keys in insertion order, so joining them checks the order of the fields as
  // well as their names.
  std::string keys;
  for (const auto& kv : first) keys += std::string(kv.key()) + " ";
  EXPECT_EQ(keys,
            "year kind conference_id conference team slot player_id name position class program_id "
            "school nickname colors line face_key extra_stats ");
  EXPECT_EQ(first.at("kind").as_string(), "player_of_year");
  EXPECT_TRUE(first.at("conference_id").is_null());
  EXPECT_TRUE(first.at("slot").is_null());
  // Once one conference award has been seen, a national one may no longer follow.
  bool conference_seen = false;
  for (const json::value& v : entries) {
    const json::object& e = v.as_object();
    EXPECT_EQ(e.at("extra_stats").as_array().size(), 6u);
    if (!e.at("conference_id").is_null()) conference_seen = true;
    if (conference_seen) {
      EXPECT_FALSE(e.at("conference_id").is_null()) << "national after conference";
    }
  }
  // A freshman of 2027 (high-school class of 2026); WAR is not stored, so it is valued live.
  for (const json::value& v : entries) {
    const json::object& e = v.as_object();
    if (e.at("player_id").as_int64() != 11) continue;
    EXPECT_EQ(e.at("class").as_string(), "FR");
    EXPECT_EQ(e.at("face_key").as_string(), "11|First11 Last11|Town11, ST");
    EXPECT_EQ(e.at("colors").at("primary").as_string(), "#111111");
    if (e.at("kind").as_string() == "player_of_year") {
      EXPECT_EQ(e.at("line").as_string(), ".321, 15 HR, 0 RBI");
      EXPECT_NE(e.at("extra_stats").as_array()[2].as_array()[1].as_string(), "");
    }
  }
  // A year without awards is an empty list, not an error.
  EXPECT_TRUE(ok("awards", R"({"year":2030})").as_array().empty());
}

TEST_F(AwardCommands, GoldGlovesShowTheirPositionsFielding) {
  const json::value entries = ok("awards", R"({"year":2027})");
  for (const json::value& v : entries.as_array()) {
    const json::object& e = v.as_object();
    // Player 16 may hold other awards, so both the kind and the player must match.
    if (e.at("kind").as_string() != "gold_glove" || e.at("player_id").as_int64() != 16) continue;
    EXPECT_EQ(e.at("slot").as_string(), "1B");
    // The digit after the point counts outs: 233.1 is 233 innings and one out, or 700 outs.
    EXPECT_EQ(e.at("extra_stats").as_array()[0], (json::array{"233.1", "Inn"}));
    EXPECT_NE(e.at("line").as_string().find(" Fld, "), std::string::npos);
    return;
  }
  // Reached only if the loop found no match; without it the test would pass having checked
  // nothing.
  ADD_FAILURE() << "no gold glove for player 16";
}

TEST_F(AwardCommands, ProgramHonorsListOneProgramsAwards) {
  const json::array honors = ok("program_honors", R"({"programId":4})").as_array();
  ASSERT_FALSE(honors.empty());
  for (const json::value& v : honors) EXPECT_EQ(v.at("program_id").as_int64(), 4);
  // An unknown program gets an empty list rather than an error.
  EXPECT_TRUE(ok("program_honors", R"({"programId":999})").as_array().empty());
}

TEST_F(AwardCommands, TheCeremonyShowsTheUsersConferenceAsItIsNow) {
  // The ceremony needs the user's program to know which conference to show, so it refuses until
  // one is set.
  EXPECT_EQ(error("award_ceremony", R"({"year":2027})"), "choose a program first");
  db->exec("UPDATE game SET user_program_id = 3");
  db->exec("INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) VALUES "
           "(1, 3, 'Pat', 'Doe', 'head', 50), (2, 1, 'Lee', 'Roe', 'head', 50)");
  // Four rows, with the national second place ahead of the first. The ceremony should sort the
  // national ones by rank, add Beta's winner and drop Alpha's, which leaves three.
  db->exec("INSERT INTO coach_awards (year, conference_id, rank, coach_id, program_id) VALUES "
           "(2027, 2, 1, 1, 3), (2027, NULL, 2, 1, 3), (2027, NULL, 1, 2, 1), (2027, 1, 1, 2, 1)");
  db->exec("INSERT INTO preseason_rankings (year, program_id, rank, power, lineup, defense, "
           "rotation, bullpen) VALUES (2027, 1, 4, 0, 0, 0, 0, 0)");
  json::value c = ok("award_ceremony", R"({"year":2027})");
  EXPECT_EQ(c.at("conference_id").as_int64(), 2);
  EXPECT_EQ(c.at("conference").as_string(), "Beta");
  const json::array& coaches = c.at("coach_finalists").as_array();
  ASSERT_EQ(coaches.size(), 3u);
  EXPECT_EQ(coaches[0].at("coach_id").as_int64(), 2);
  // Program 1 was ranked 4 before the season. Program 3 has no preseason row, so its coach's
  // poll_rank is null.
  EXPECT_EQ(coaches[0].at("poll_rank").as_int64(), 4);
  EXPECT_EQ(coaches[1].at("name").as_string(), "Pat Doe");
  EXPECT_TRUE(coaches[1].at("poll_rank").is_null());
  EXPECT_EQ(coaches[2].at("conference_id").as_int64(), 2);
  EXPECT_EQ(coaches[2].at("finish").as_string(), "none");
  std::string keys;
  for (const auto& kv : coaches[0].as_object()) keys += std::string(kv.key()) + " ";
  EXPECT_EQ(keys, "year conference_id rank coach_id name program_id school nickname colors w l "
                  "rpi_rank finish poll_rank ");
  // Finalists are first-team entries without a slot, either national or from the user's
  // conference.
  for (const json::value& f : c.at("finalists").as_array()) {
    EXPECT_EQ(f.at("team").as_int64(), 1);
    EXPECT_TRUE(f.at("slot").is_null());
    EXPECT_TRUE(f.at("conference_id").is_null() || f.at("conference_id").as_int64() == 2);
  }

  // Program 3 now plays in Alpha: the ceremony shows Alpha's 2027 awards.
  db->exec("UPDATE programs SET conference_id = 1 WHERE id = 3");
  c = ok("award_ceremony", R"({"year":2027})");
  EXPECT_EQ(c.at("conference").as_string(), "Alpha");
  // Proves that at least one Alpha award came back; national awards alone would satisfy the loop.
  bool alpha = false;
  for (const json::value& a : c.at("awards").as_array()) {
    EXPECT_TRUE(a.at("conference_id").is_null() || a.at("conference_id").as_int64() == 1);
    alpha = alpha || !a.at("conference_id").is_null();
  }
  EXPECT_TRUE(alpha);
}

TEST_F(AwardCommands, StoredTextsTheGameDoesNotKnowAreADamagedSave) {
  db->exec("INSERT INTO awards (year, kind, team, player_id, program_id) VALUES "
           "(2026, 'coach_of_year', 1, 11, 1)");
  // The table accepts the unknown kind, so it is the reading that must fail, naming the text it
  // found.
  EXPECT_EQ(error("awards", R"({"year":2026})"), "save file is damaged: award kind coach_of_year");
  EXPECT_NE(error("awards", R"({"year":"x"})").find("year"), std::string::npos);
  // This destroys the database, so db must not be used after it.
  session.open.reset();
  EXPECT_EQ(error("awards", R"({"year":2027})"), "no save is open");
}

}  // namespace
}  // namespace hm::app
