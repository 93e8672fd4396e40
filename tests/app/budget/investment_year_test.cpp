// A new small save walked through a year: its first finances, the budget phase's books and
// decisions, the re-staffing on leaving it and the projects finished at the next preseason.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/save/game_row.hpp"
#include "app/season/postseason_run.hpp"
#include "app/services/data_folder.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

// Drives a real save through the command layer and uses direct SQL for two things: to read results
// that no command is asked for, and to skip work such as playing games or filling the reserves.
// The single test is one long sequence, so each step depends on the state left by those before it.
class InvestmentYear : public ::testing::Test {
 protected:
  void SetUp() override {
    app::reset_data_folder_for_tests();
    app::record_data_folder(dir.path());
    ok("create_save", small_create_args("Money"));
    db = session.open->conn.get();
  }

  // A failed command is recorded with its text but doesn't stop the test; the caller then gets a
  // JSON null, which has no members to read.
  json::value ok(std::string_view command, const std::string& args = "{}") {
    const Answer a = call(session, platform, command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  std::int64_t count(const std::string& sql) { return db->execAndGet(sql).getInt64(); }

  // Every unplayed game goes to the home side, day by day, brackets advancing.
  void play_everything() {
    // Unplayed games are looked up afresh for each day, because advancing the postseason may add
    // games on later days. MIN over no rows is NULL, which ends the loop; the guard of 300 days
    // stops a schedule that never runs out.
    for (int guard = 0; guard < 300; ++guard) {
      auto day = db->execAndGet("SELECT MIN(day) FROM games WHERE home_runs IS NULL");
      if (day.isNull()) return;
      db->exec("UPDATE games SET home_runs = 3, away_runs = 2 WHERE home_runs IS NULL AND day = " + day.getString());
      app::advance_postseason(*db, app::load_game_row(*db));
    }
  }

  void advance_to(const std::string& phase) {
    for (int guard = 0; guard < 12; ++guard) {
      if (db->execAndGet("SELECT phase FROM game").getString() == phase) return;
      play_everything();
      // Puts recruiting at week 6 before the next advance, so the loop doesn't spend its 12 tries
      // going through the weeks one by one.
      db->exec("UPDATE game SET recruiting_week = 6 WHERE phase = 'recruiting'");
      // An ASSERT or FAIL in a helper returns from the helper alone, so the test body carries on
      // after either of them.
      ASSERT_TRUE(ok("advance").is_object());
    }
    FAIL() << "never reached " << phase;
  }

  // Members are built in this order and destroyed in reverse: platform needs the path of dir, and
  // the session is gone before the folder object is.
  TempDir dir;
  FakePlatform platform{dir.path()};
  app::Session session;
  // Borrowed from the open save, so it is valid no longer than session.open.
  SQLite::Database* db = nullptr;
};

TEST_F(InvestmentYear, FromTheFirstFinancesToTheNextPreseason) {
  // The first finances exist before any program is chosen.
  EXPECT_EQ(count("SELECT COUNT(*) FROM facilities"), 40);
  // All 8 programs must fit the formula; prestige 75, for example, gives 1,500,000 + 200,000 =
  // 1,700,000.
  EXPECT_EQ(count("SELECT COUNT(*) FROM programs WHERE reserves = prestige * 20000 + 200000"), 8);
  EXPECT_EQ(count("SELECT COUNT(*) FROM coaches WHERE salary = 0"), 0);
  ok("choose_program", R"({"programId":8,"firstName":"Pat","lastName":"Doe","recruiting":34,"scouting":33,)"
                       R"("development":33})");

  const json::value first = ok("budget");
  EXPECT_TRUE(first.at("current").is_null());
  EXPECT_EQ(first.at("development_input").as_int64(), 20);
  const json::array& facilities = first.at("facilities").as_array();
  ASSERT_EQ(facilities.size(), 5U);
  EXPECT_EQ(facilities[3].at("kind").as_string(), "dev_center");
  const json::array& boosters = first.at("boosters").as_array();
  EXPECT_EQ(boosters.size(), 11U);  // prestige 75
  // Boosters are listed from the largest capacity down, and equal neighbours are allowed.
  for (std::size_t i = 1; i < boosters.size(); ++i) {
    EXPECT_GE(boosters[i - 1].at("capacity").as_int64(), boosters[i].at("capacity").as_int64());
  }
  const json::array& staff = first.at("staff").as_array();
  ASSERT_EQ(staff.size(), 4U);
  EXPECT_EQ(staff[0].at("role").as_string(), "head");
  EXPECT_EQ(staff[0].at("salary").as_int64(), 0);
  EXPECT_TRUE(staff[1].at("dev_change").is_int64());
  EXPECT_EQ(call(session, platform, "start_project", R"({"facility":"field"})").text,
            "budget decisions are made in the budget phase");

  ok("advance");
  advance_to("program_investment");
  // The season close moved every booster who was there.
  EXPECT_EQ(count("SELECT COUNT(*) FROM boosters WHERE joined_year <= 2027 AND prior_enthusiasm IS NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM budgets WHERE year = 2027"), 8);
  // Head coaches fired at the season close join the pool beside its 150.
  EXPECT_EQ(count("SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND retired = 0"),
            150 + count("SELECT COUNT(*) FROM evaluations WHERE year = 2027 AND outcome = 'fired'"));
  // The books of the user's program open with no spending in these three columns, since those
  // decisions are left to him.
  EXPECT_EQ(count("SELECT development + recruiting + projects FROM budgets WHERE program_id = 8"), 0);

  // Enough for the allocation of 450,000 and the field build below, whatever the season left in
  // the reserves.
  db->exec("UPDATE programs SET reserves = 50000000 WHERE id = 8");
  const json::value after_allocation = ok("set_allocation", R"({"development":300000,"recruiting":150000})");
  EXPECT_EQ(after_allocation.at("development_input").as_int64(), 58);
  db->exec("UPDATE facilities SET level = 2 WHERE program_id = 8 AND kind = 'field'");
  ok("start_project", R"({"facility":"field"})");
  const json::value market = ok("coach_market");
  ASSERT_FALSE(market.as_array().empty());
  const std::int64_t hire = market.at(0).at("id").as_int64();
  const json::value hired = ok("hire_coach", R"({"coachId":)" + std::to_string(hire) + "}");
  EXPECT_EQ(hired.at("staff").as_array().size(), 5U);
  // Counted after the hire, which itself took one coach out of the pool, so the later difference
  // comes from the advance alone.
  const std::int64_t before_staffing = count("SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND retired = 0");

  ok("advance");
  EXPECT_EQ(db->execAndGet("SELECT phase FROM game").getString(), "roster_attrition");
  EXPECT_EQ(count("SELECT COUNT(*) FROM coaches WHERE program_id = 8"), 5);  // the user's staff is his
  EXPECT_NE(count("SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND retired = 0"), before_staffing);

  advance_to("preseason");
  EXPECT_EQ(count("SELECT year FROM game"), 2028);
  // The third field level costs 1,000,000, so it is ready at this preseason.
  EXPECT_EQ(count("SELECT level FROM facilities WHERE program_id = 8 AND kind = 'field'"), 3);
  EXPECT_EQ(count("SELECT opened_year FROM facilities WHERE program_id = 8 AND kind = 'field'"), 2028);
  // Covers the projects of all programs, not just the field built above.
  EXPECT_EQ(count("SELECT COUNT(*) FROM projects WHERE done = 0 AND ready_year <= 2028"), 0);
}

}  // namespace
}  // namespace hm::test
