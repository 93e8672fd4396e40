/*
 * Drives the standings, rpi_moves and preseason_poll commands through test::call and checks the
 * JSON they answer, including the order of the keys. The fixture builds a league in memory and
 * hands the database to the open save in session; tests keep writing through the raw pointer conn.
 * Games or poll rows are written first, then a command is asked and its text parsed. The helper ok
 * is for calls that should succeed, while refusals are checked on test::call directly.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// Boost.JSON objects iterate in insertion order, which for parsed text is the order in the reply,
// so comparing this list also catches reordered keys.
std::vector<std::string> keys(const json::value& v) {
  std::vector<std::string> out;
  for (const auto& member : v.as_object()) out.emplace_back(member.key());
  return out;
}

// Conference 1 holds programs 1-5, conference 2 programs 6-8; no players, no program chosen.
class StandingsCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    auto db = test::memory_save_at_version(43);
    test::LeagueShape shape;
    shape.conference_sizes = {5, 3};
    shape.roster_size = 0;
    test::build_league(*db, shape);
    db->exec("UPDATE game SET phase = 'regular_season'");
    // Taken before the move below empties db; the database object itself stays where it is, so the
    // pointer remains good while the save is open.
    conn = db.get();
    session.open.emplace(OpenSave{"standings", std::move(db), {}});
  }
  json::value ok(std::string_view command, const std::string& args = "{}") {
    const test::Answer a = test::call(session, platform, command, args);
    // A failed expectation does not stop the test, so a refused command yields a null value
    // instead of feeding its error text to the parser.
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  void play(std::int32_t day, std::int64_t home, std::int64_t away, std::pair<int, int> runs,
            bool conf = false) {
    test::insert_game(*conn, day, home, away, runs, conf);
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  SQLite::Database* conn = nullptr;
};

TEST_F(StandingsCommands, StandingsAnswersBlocksAndRowsWithTheirKeysInOrder) {
  play(0, 1, 2, {5, 3}, true);
  // A game without runs is scheduled but unplayed, so the leader's last10 below stays at one win
  // and no loss.
  test::insert_game(*conn, 20, 2, 1, std::nullopt, true);
  const json::value reply = ok("standings");
  const json::array& blocks = reply.as_array();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(keys(blocks[0]), (std::vector<std::string>{"conference_id", "name", "abbrev", "berths",
                                                        "tier", "up", "down", "rows"}));
  EXPECT_EQ(blocks[0].at("abbrev"), "C1");
  EXPECT_TRUE(blocks[0].at("tier").is_null());
  const json::value& leader = blocks[0].at("rows").as_array()[0];
  EXPECT_EQ(keys(leader),
            (std::vector<std::string>{"program_id", "school", "conf_w", "conf_l", "w", "l",
                                      "rpi_rank", "rpi_prior", "rpi", "sos_rank", "vs_top50",
                                      "runs_for", "runs_against", "hits", "home_runs",
                                      "stolen_bases", "conf_rem", "last10", "streak", "berth",
                                      "power"}));
  EXPECT_EQ(leader.at("program_id"), 1);
  EXPECT_EQ(leader.at("rpi_rank"), 1);
  EXPECT_TRUE(leader.at("rpi_prior").is_null());
  // Program 2 has met nobody but 1, so the opponent terms of RPI are zero and only the quarter
  // weight on the program's own 1.000 remains.
  EXPECT_EQ(leader.at("rpi"), 0.25);
  EXPECT_EQ(leader.at("vs_top50"), (json::array{1, 0}));
  EXPECT_EQ(leader.at("last10"), (json::array{1, 0}));
  EXPECT_EQ(leader.at("streak"), 1);
  EXPECT_EQ(leader.at("berth"), "clinched");
  EXPECT_EQ(keys(leader.at("power")),
            (std::vector<std::string>{"rank", "rating", "off", "def", "sos", "sos_rank", "luck"}));
  EXPECT_EQ(leader.at("power").at("rank"), 1);
  // Conference 2 has not played, so these figures are null rather than zero.
  const json::value& idle = blocks[1].at("rows").as_array()[0];
  EXPECT_TRUE(idle.at("power").is_null());
  EXPECT_TRUE(idle.at("berth").is_null());
  EXPECT_TRUE(idle.at("rpi").is_null());

  // Closing the save destroys the database, so conn must not be used after this.
  session.open.reset();
  EXPECT_EQ(test::call(session, platform, "standings").text, "no save is open");
}

TEST_F(StandingsCommands, RpiMovesComparesTheWeekWithTheWeeksBefore) {
  // Week 1 has no week before it to compare with, and 15 is out of range while 14 is still
  // answered below. These weeks give an empty list, not an error.
  for (const char* week : {"1", "0", "-3", "15"}) {
    EXPECT_EQ(ok("rpi_moves", std::string(R"({"week":)") + week + "}"), json::array()) << week;
  }
  EXPECT_EQ(ok("rpi_moves", R"({"week":2})"), json::array());

  // Days 0 and 1 belong to week 1, days 8 and 9 to week 2. Program 1 wins once and then loses
  // twice, which gives the 1-2 expected below.
  play(0, 1, 2, {5, 3});
  play(1, 3, 4, {5, 3});
  play(8, 2, 1, {4, 3});
  play(9, 5, 1, {4, 3});  // 5's first game falls in week 2
  test::insert_game(*conn, 10, 3, 4, std::nullopt);
  // Day 3 lies inside week 1, so only the stage can keep this game out of the count.
  SQLite::Statement post(*conn,
                         "INSERT INTO games (year, day, stage, home_id, away_id, home_runs, "
                         "away_runs) VALUES (2027, 3, 'conference', 4, 3, 9, 0)");
  post.exec();

  // Week 2 with only week 1 played counts the same games twice: no movement.
  const json::value early = ok("rpi_moves", R"({"week":2})");
  EXPECT_EQ(ok("rpi_moves", R"({"week":14})").as_array().size(), 5u);
  const json::array& moves = early.as_array();
  // Program 5 had no game before week 2 and so no prior rank; it is left out here but appears in
  // week 14, when its game lies in the past.
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_EQ(keys(moves[0]), (std::vector<std::string>{"program_id", "school", "w", "l", "rank", "prior"}));
  std::int64_t last_rank = 0;
  bool someone_moved = false;
  for (const json::value& m : moves) {
    EXPECT_NE(m.at("program_id"), 5);
    EXPECT_GT(m.at("rank").as_int64(), last_rank);
    last_rank = m.at("rank").as_int64();
    if (m.at("rank") != m.at("prior")) someone_moved = true;
    if (m.at("program_id") == 1) {
      EXPECT_EQ(m.at("w"), 1);
      EXPECT_EQ(m.at("l"), 2);
      EXPECT_EQ(m.at("school"), "School 1");
    }
    if (m.at("program_id") == 3) {
      // The postseason game does not count.
      EXPECT_EQ(m.at("w").as_int64() + m.at("l").as_int64(), 1);
    }
  }
  EXPECT_TRUE(someone_moved);
  // Asked about week 3, nothing was played in it: ranks equal priors.
  const json::value later = ok("rpi_moves", R"({"week":3})");
  for (const json::value& m : later.as_array()) {
    EXPECT_EQ(m.at("rank"), m.at("prior"));
  }
  // A week given as text is refused, not converted to a number.
  EXPECT_FALSE(test::call(session, platform, "rpi_moves", R"({"week":"2"})").ok);
}

TEST_F(StandingsCommands, PreseasonPollAnswersTheYearsRowsWithLastSeason) {
  // Ratings are stored in tenths: 523 must come back as 52.3, and the units in the order lineup,
  // defense, rotation, bullpen.
  conn->exec(
      "INSERT INTO preseason_rankings (year, program_id, rank, power, lineup, defense, rotation, "
      "bullpen) VALUES (2027, 6, 1, 523, 501, 450, 612, 399), (2027, 2, 2, 500, 500, 500, 500, "
      "500), (2026, 1, 1, 480, 480, 480, 480, 480)");
  // The 2027 poll shows these 2026 seasons as last. Program 2 has no RPI rank and an unknown
  // finish, answered as null and "none". Program 1 is in conference 2 here, although the fixture
  // puts it in conference 1.
  conn->exec(
      "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, rpi_rank, finish, "
      "prestige_before, prestige_after, conference_id) VALUES "
      "(6, 2026, 40, 20, 20, 10, 1, 7, 'super', 50, 55, 2), "
      "(2, 2026, 30, 30, 15, 15, 3, NULL, 'bogus', 50, 50, 1), "
      "(1, 2026, 10, 40, 5, 25, 5, 200, 'none', 60, 50, 2)");
  conn->exec("UPDATE programs SET prestige = 77 WHERE id = 1");

  const json::value poll = ok("preseason_poll", R"({"year":null})");
  // Leaving the year out means the same as null: the current year, 2027.
  EXPECT_EQ(ok("preseason_poll"), poll);
  const json::array& rows = poll.as_array();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(keys(rows[0]), (std::vector<std::string>{"rank", "program_id", "school", "conference",
                                                     "prestige", "power", "units", "last"}));
  EXPECT_EQ(rows[0].at("program_id"), 6);
  EXPECT_EQ(rows[0].at("conference"), "C2");
  EXPECT_EQ(rows[0].at("power"), 52.3);
  EXPECT_EQ(rows[0].at("units"), (json::array{50.1, 45.0, 61.2, 39.9}));
  EXPECT_EQ(rows[0].at("last"),
            (json::object{{"w", 40}, {"l", 20}, {"rpi_rank", 7}, {"finish", "super"}}));
  EXPECT_EQ(keys(rows[0].at("last")), (std::vector<std::string>{"w", "l", "rpi_rank", "finish"}));
  EXPECT_TRUE(rows[1].at("last").at("rpi_rank").is_null());
  EXPECT_EQ(rows[1].at("last").at("finish"), "none");

  // A past year: that year's conference from its season row, today's prestige.
  const json::array past = ok("preseason_poll", R"({"year":2026})").as_array();
  ASSERT_EQ(past.size(), 1u);
  EXPECT_EQ(past[0].at("conference"), "C2");
  EXPECT_EQ(past[0].at("prestige"), 77);
  // No 2025 season is stored, so there is nothing to show as last.
  EXPECT_TRUE(past[0].at("last").is_null());
  EXPECT_EQ(ok("preseason_poll", R"({"year":2030})"), json::array());
}

}  // namespace
}  // namespace hm::app
