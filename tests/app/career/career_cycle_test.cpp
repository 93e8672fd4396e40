// A coaching career through a whole year of a small league, by the commands: graded at the
// season close, held in Season Review while fired, moved by an offer, and found at the new
// program when the next preseason opens.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/services/data_folder.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

// Runs a query that yields one integer and returns it. A query without a row makes execAndGet
// throw, which ends the test, so the lookups by program and role below need a match.
std::int64_t count(SQLite::Database& db, const std::string& sql) { return db.execAndGet(sql).getInt64(); }

// One session runs from the creation of the save to the next preseason. Most steps are real
// commands; SQL steps in just where the outcome would otherwise hang on simulated games: the
// firing, the one vacancy and the recruiting week.
TEST(CareerCycle, AFiredCoachTakesAnOfferAndStartsTheNextYearAtHisNewProgram) {
  TempDir dir;
  app::reset_data_folder_for_tests();
  app::record_data_folder(dir.path());
  FakePlatform platform(dir.path());
  app::Session session;
  auto run = [&](std::string_view command, const std::string& args = "{}") {
    return call(session, platform, command, args);
  };
  // For commands that have to succeed. A refusal is recorded with its text and a null value comes
  // back, so a later lookup by key throws instead of reading stale data.
  auto ok = [&](std::string_view command, const std::string& args = "{}") {
    const Answer a = run(command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  };

  ok("create_save", small_create_args("Career"));
  // This is the session's own connection, so raw SQL sees what the commands wrote. The reference
  // holds as long as the session keeps this save open.
  SQLite::Database& db = *session.open->conn;
  ok("choose_program", R"({"programId":1,"firstName":"Pat","lastName":"Doe","recruiting":34,"scouting":33,)"
                       R"("development":33})");
  // The id is taken now because the coach leaves program 1 later, and a lookup by program would
  // then find his successor.
  const std::int64_t coach = count(db, "SELECT id FROM coaches WHERE program_id = 1 AND role = 'head'");

  // Before a game is played there is no rpi or pace. Seasons 1, grace 2 and security 50 are the
  // starting values, and the same three are expected again after the move.
  const json::value mandate = ok("mandate");
  EXPECT_TRUE(mandate.at("rpi").is_null());
  EXPECT_TRUE(mandate.at("pace").is_null());
  EXPECT_EQ(mandate.at("seasons").as_int64(), 1);
  EXPECT_EQ(mandate.at("grace").as_int64(), 2);
  EXPECT_EQ(mandate.at("security").as_int64(), 50);

  // Play on to the Season Review.
  json::value state = ok("advance");
  // The phase is simulated when it can't be advanced yet. The guard stops a career that never
  // reaches Season Review after ten steps, and the assertion below then fails.
  for (int guard = 0; guard < 10 && state.at("phase").as_string() != "postseason_wrap"; ++guard) {
    state = state.at("can_advance").as_bool() ? ok("advance") : ok("sim", R"({"scope":"phase"})");
  }
  ASSERT_EQ(state.at("phase").as_string(), "postseason_wrap");
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM evaluations WHERE year = 2027"), 8);
  // A null conference_id marks a national award; the rows that name a conference are counted apart
  // below.
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM coach_awards WHERE year = 2027 AND conference_id IS NULL"), 5);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM coach_awards WHERE year = 2027 AND conference_id IS NOT NULL"), 6);
  EXPECT_EQ(ok("evaluation").at("year").as_int64(), 2027);
  EXPECT_TRUE(ok("mandate").is_null());

  // The athletic director fires him, and program 8's coach has just retired: one job open.
  db.exec("UPDATE evaluations SET outcome = 'fired' WHERE year = 2027 AND coach_id = " + std::to_string(coach));
  // Clearing program_id opens the job, and retired keeps the old coach out of work.
  db.exec("UPDATE coaches SET program_id = NULL, retired = 1 WHERE program_id = 8 AND role = 'head'");
  // Offers made by the season close are dropped, so the single row inserted next is the whole
  // market.
  db.exec("DELETE FROM job_offers");
  db.exec("INSERT INTO job_offers (year, program_id) VALUES (2027, 8)");
  // The refusal comes from the stored outcome, which was changed after the season had closed, so
  // it is read when the command runs.
  EXPECT_EQ(run("advance").text, "take a job first");
  const json::value evaluation = ok("evaluation");
  EXPECT_TRUE(evaluation.at("fired").as_bool());
  ASSERT_EQ(evaluation.at("offers").as_array().size(), 1u);

  // state isn't updated here. It still says postseason_wrap, so the loop below starts with an
  // advance.
  const json::value moved = ok("accept_offer", R"({"programId":8})");
  EXPECT_EQ(moved.at("user_program_id").as_int64(), 8);
  EXPECT_EQ(ok("evaluation").at("moved_to").as_string(), "School 8");

  // On through the offseason into the next preseason.
  for (int guard = 0; guard < 10 && state.at("phase").as_string() != "preseason"; ++guard) {
    // The week is set by hand instead of being played through, since the loop has ten steps to
    // reach preseason.
    if (state.at("phase").as_string() == "recruiting") db.exec("UPDATE game SET recruiting_week = 6");
    state = ok("advance");
  }
  ASSERT_EQ(state.at("phase").as_string(), "preseason");
  EXPECT_EQ(state.at("year").as_int64(), 2028);
  // Counts the programs whose number of head coaches isn't one, so a vacancy left open and a
  // double hire both show up.
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM programs p WHERE (SELECT COUNT(*) FROM coaches c WHERE "
                      "c.program_id = p.id AND c.role = 'head') != 1"),
            0);
  // Program 1 became vacant when he moved, and its new coach starts with the new year.
  EXPECT_EQ(count(db, "SELECT hired_year FROM coaches WHERE program_id = 1 AND role = 'head'"), 2028);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM job_offers WHERE status = 'open'"), 0);

  // The count of seasons, the grace and the security start over at the new program instead of
  // carrying on from program 1.
  const json::value next = ok("mandate");
  EXPECT_EQ(next.at("seasons").as_int64(), 1);
  EXPECT_EQ(next.at("grace").as_int64(), 2);
  EXPECT_EQ(next.at("security").as_int64(), 50);
  const json::value career = ok("coaching_career");
  const json::array& stops = career.at("stops").as_array();
  ASSERT_EQ(stops.size(), 2u);
  // Newest first: the new stop is listed from 2028 although no season has been graded there yet.
  EXPECT_EQ(stops[0].at("program_id").as_int64(), 8);
  EXPECT_EQ(stops[0].at("first").as_int64(), 2028);
  EXPECT_TRUE(stops[0].at("ended").is_null());
  EXPECT_EQ(stops[1].at("program_id").as_int64(), 1);
  // He left by accepting an offer, but the firing in his evaluation decides how the stop ended.
  EXPECT_EQ(stops[1].at("ended").as_string(), "fired");
  EXPECT_EQ(career.at("seasons").as_array().size(), 1u);
}

}  // namespace
}  // namespace hm::test
