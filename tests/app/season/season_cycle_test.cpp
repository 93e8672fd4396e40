#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/services/data_folder.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using test::count;

// A whole year on the default universe, through the commands: from the 2027 preseason,
// "phase" sims and advances reach the 2028 preseason.
TEST(SeasonCycle, ANewSavePlaysAWholeYearIntoTheNext) {
  test::TempDir dir;
  reset_data_folder_for_tests();
  record_data_folder(dir.path());
  test::FakePlatform platform(dir.path());
  Session session;
  auto ok = [&](std::string_view command, const std::string& args = "{}") {
    const test::Answer a = test::call(session, platform, command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  };

  ok("create_save", R"({"name":"Cycle","universe":null,"rules":null})");
  SQLite::Database& db = *session.open->conn;
  const std::int64_t programs = count(db, "SELECT COUNT(*) FROM programs");
  EXPECT_EQ(programs, 310);
  const std::int64_t regular = count(db, "SELECT COUNT(*) FROM games WHERE year = 2027 AND stage = 'regular'");
  EXPECT_NEAR(static_cast<double>(2 * regular) / static_cast<double>(programs), 56.0, 1.0);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM games WHERE stage = 'regular' AND day % 7 NOT IN (1, 4, 5, 6)"), 0);
  // The preseason poll is frozen with the new save: every program ranked once, 1 to n.
  EXPECT_EQ(count(db, "SELECT COUNT(DISTINCT rank) FROM preseason_rankings WHERE year = 2027 "
                      "AND rank BETWEEN 1 AND 310"),
            programs);
  const json::value poll = ok("preseason_poll", R"({"year":null})");
  ASSERT_EQ(poll.as_array().size(), 310u);
  EXPECT_TRUE(poll.as_array()[0].at("last").is_null());

  ok("choose_program", R"({"programId":1,"firstName":"Pat","lastName":"Doe","recruiting":34,"scouting":33,"development":33})");
  json::value state = ok("advance");
  ASSERT_EQ(state.at("phase").as_string(), "regular_season");
  state = ok("sim", R"({"scope":"phase"})");
  EXPECT_TRUE(state.at("can_advance").as_bool());
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM games WHERE year = 2027 AND home_runs IS NULL"), 0);
  // The regular season is over: ranks for all, no prior ranks any more.
  const json::value standings = ok("standings");
  std::size_t rows = 0;
  for (const json::value& block : standings.as_array()) {
    for (const json::value& r : block.at("rows").as_array()) {
      ++rows;
      EXPECT_TRUE(r.at("rpi_rank").is_int64() || r.at("rpi_rank").is_uint64());
      EXPECT_TRUE(r.at("rpi_prior").is_null());
      EXPECT_FALSE(r.at("power").is_null());
    }
  }
  EXPECT_EQ(rows, 310u);

  // Every game of the year has its line score and box lines, the user's also its plays;
  // checked before the new year may prune the box lines.
  auto every_game_stored = [&] {
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM games WHERE year = 2027 AND (linescore IS NULL OR NOT EXISTS "
                        "(SELECT 1 FROM batting_lines b WHERE b.game_id = games.id))"),
              0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM games WHERE year = 2027 AND (home_id = 1 OR away_id = 1) "
                        "AND plays IS NULL"),
              0);
  };
  for (int guard = 0; guard < 20; ++guard) {
    const std::string phase(state.at("phase").as_string());
    if (phase == "preseason") break;
    if (phase == "postseason_wrap") {
      every_game_stored();
      // Every head coach was graded, the user's coach included, and the year's coaches of the year named.
      EXPECT_EQ(count(db, "SELECT COUNT(*) FROM evaluations WHERE year = 2027"), programs);
      EXPECT_EQ(count(db, "SELECT COUNT(*) FROM coach_awards WHERE year = 2027 AND conference_id IS NULL"), 5);
      EXPECT_EQ(count(db, "SELECT COUNT(DISTINCT conference_id) FROM coach_awards WHERE year = 2027"),
                count(db, "SELECT COUNT(*) FROM conferences"));
      const json::value evaluation = ok("evaluation");
      EXPECT_EQ(evaluation.at("year").as_int64(), 2027);
      EXPECT_EQ(evaluation.at("offers").as_array().size(),
                static_cast<std::size_t>(count(db, "SELECT COUNT(*) FROM job_offers WHERE year = 2027")));
    }
    if (phase == "program_investment") {
      // Leaving the Season Review filled every head-coach job.
      EXPECT_EQ(count(db, "SELECT COUNT(*) FROM programs p WHERE (SELECT COUNT(*) FROM coaches c WHERE "
                          "c.program_id = p.id AND c.role = 'head') != 1"),
                0);
      EXPECT_EQ(count(db, "SELECT COUNT(*) FROM job_offers WHERE status = 'open'"), 0);
    }
    if (phase == "postseason" && !state.at("can_advance").as_bool()) {
      state = ok("sim", R"({"scope":"phase"})");
      continue;
    }
    // Signing belongs to the recruiting weeks, which another area plays.
    if (phase == "recruiting") db.exec("UPDATE game SET recruiting_week = 6");
    state = ok("advance");
  }
  EXPECT_EQ(state.at("phase").as_string(), "preseason");
  EXPECT_EQ(state.at("year").as_int64(), 2028);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM brackets WHERE year = 2027 AND stage = 'final' AND champion_id IS NOT NULL"), 1);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM seasons WHERE year = 2027"), 310);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM seasons WHERE year = 2027 AND finish = 'champion'"), 1);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM brackets WHERE year = 2027 AND stage = 'regional'"), 16);
  EXPECT_GT(count(db, "SELECT COUNT(*) FROM games WHERE year = 2028 AND stage = 'regular'"), regular * 9 / 10);
  // The new year's poll, with last season's lines; the old one is kept.
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM preseason_rankings WHERE year = 2027"), 310);
  const json::value next_poll = ok("preseason_poll");
  ASSERT_EQ(next_poll.as_array().size(), 310u);
  for (const json::value& r : next_poll.as_array()) EXPECT_FALSE(r.at("last").is_null());
}

}  // namespace
}  // namespace hm::app
