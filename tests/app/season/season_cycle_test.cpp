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

// Two whole years on the default universe, through the commands: from the 2027 preseason,
// "phase" sims, the recruiting weeks (the staff spending the user's week) and advances
// reach the 2029 preseason.
TEST(SeasonCycle, ANewSavePlaysTwoYearsIntoTheThird) {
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
  // The first rosters' freshmen came out of a recruiting cycle: stars and ranks, full rosters.
  EXPECT_GT(count(db, "SELECT COUNT(*) FROM players WHERE hs_class = 2026 AND stars IS NOT NULL"), 0);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM players WHERE status <> 'rostered'"), 0);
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
  auto every_game_stored = [&](std::int64_t year) {
    const std::string y = std::to_string(year);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM games WHERE year = " + y + " AND (linescore IS NULL OR NOT EXISTS "
                        "(SELECT 1 FROM batting_lines b WHERE b.game_id = games.id))"),
              0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM games WHERE year = " + y + " AND (home_id = 1 OR away_id = 1) "
                        "AND plays IS NULL"),
              0);
  };
  for (int guard = 0; guard < 80; ++guard) {
    const std::string phase(state.at("phase").as_string());
    const std::int64_t year = state.at("year").as_int64();
    if (phase == "preseason" && year == 2029) break;
    if (phase == "postseason_wrap") every_game_stored(year);
    if ((phase == "regular_season" || phase == "postseason") && !state.at("can_advance").as_bool()) {
      state = ok("sim", R"({"scope":"phase"})");
      continue;
    }
    if (phase == "recruiting") {
      const std::int64_t week = state.at("recruiting_week").as_int64();
      if (week >= 1 && week <= 4) {
        ok("auto_recruit_week");
        state = ok("end_recruiting_week");
        continue;
      }
      if (week == 5) {
        state = ok("finish_signing");
        continue;
      }
      EXPECT_EQ(count(db, "SELECT COUNT(*) FROM programs p WHERE roster_limit > (SELECT COUNT(*) FROM players x "
                          "WHERE x.program_id = p.id AND x.status = 'rostered')"),
                0);
      EXPECT_GT(count(db, "SELECT COUNT(*) FROM recruit_pitches WHERE program_id = 1 AND year = " + std::to_string(year)), 0);
    }
    state = ok("advance");
    if (state.is_null()) break;
  }
  EXPECT_EQ(state.at("phase").as_string(), "preseason");
  EXPECT_EQ(state.at("year").as_int64(), 2029);
  for (std::int64_t year : {2027, 2028}) {
    SCOPED_TRACE(year);
    const std::string y = std::to_string(year);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM brackets WHERE year = " + y + " AND stage = 'final' AND champion_id IS NOT NULL"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM seasons WHERE year = " + y), 310);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM seasons WHERE year = " + y + " AND finish = 'champion'"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM brackets WHERE year = " + y + " AND stage = 'regional'"), 16);
    // Each year's class signed and rostered.
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM commitments WHERE year = " + y), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM players WHERE hs_class = " + y + " AND status = 'recruit'"), 0);
  }
  EXPECT_GT(count(db, "SELECT COUNT(*) FROM games WHERE year = 2029 AND stage = 'regular'"), regular * 9 / 10);
  EXPECT_EQ(count(db, "SELECT recruiting_week + signing_wave FROM game"), 0);
  // Each new year's poll, with last season's lines; the old ones are kept.
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM preseason_rankings WHERE year = 2027"), 310);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM preseason_rankings WHERE year = 2028"), 310);
  const json::value next_poll = ok("preseason_poll");
  ASSERT_EQ(next_poll.as_array().size(), 310u);
  for (const json::value& r : next_poll.as_array()) EXPECT_FALSE(r.at("last").is_null());
}

}  // namespace
}  // namespace hm::app
