#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>

#include "app/recruiting/recruiting_week_end.hpp"
#include "app/recruiting/signing_waves.hpp"
#include "tests/app/recruiting/recruiting_fixture.hpp"
#include "tests/support/table_digests.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct WeekLoop : test::RecruitingFixture {
  void SetUp() override {
    RecruitingFixture::SetUp();
    open_recruiting();
  }
};

TEST_F(WeekLoop, FourWeeksOfOtherProgramsPitchingOpenSigningDay) {
  for (int week = 1; week <= 4; ++week) {
    SCOPED_TRACE(week);
    const json::value state = ok("end_recruiting_week");
    EXPECT_EQ(state.at("recruiting_week").as_int64(), week + 1);
    // Every program but the user's pitched this week, within its staff's limits.
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT program_id) FROM recruit_pitches WHERE week = " + std::to_string(week)), 5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_pitches WHERE program_id = 1"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT coach_id FROM recruit_pitches WHERE week = " + std::to_string(week) +
                     " GROUP BY coach_id HAVING COUNT(*) > 4)"),
              0);
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_pitches WHERE gain < 0 OR busted <> 0"), 0);
  // Signing day started with the waves the user has no say in; it waits for him now.
  EXPECT_EQ(scalar("SELECT recruiting_week FROM game"), 5);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM commitments"),
            scalar("SELECT COUNT(*) FROM players WHERE stars IS NOT NULL AND status = 'rostered'"));
  const json::value state = ok("recruiting_state");
  EXPECT_GT(state.at("on_board").as_int64(), 0);
  // The board shows each recruit's line now, and the user leads somebody.
  int leading = 0;
  const json::value board = ok("recruits");
  for (const json::value& row : board.as_array()) {
    if (row.at("leading").as_bool()) {
      ++leading;
      EXPECT_EQ(row.at("line").at("place").as_int64(), 1);
    }
  }
  EXPECT_GT(leading, 0);
  EXPECT_EQ(run("end_recruiting_week").text, "recruiting weeks are over");
}

TEST_F(WeekLoop, TheSameSaveAndWeekGiveTheSameGains) {
  ok("end_recruiting_week");
  auto gains = [&] {
    SQLite::Statement st(*db, "SELECT group_concat(recruit_id || ':' || program_id || ':' || gain) FROM "
                              "(SELECT * FROM recruit_pitches ORDER BY id)");
    st.executeStep();
    return st.getColumn(0).getString();
  };
  const std::string first = gains();
  EXPECT_FALSE(first.empty());
  db->exec("DELETE FROM recruit_pitches; UPDATE game SET recruiting_week = 1");
  ok("end_recruiting_week");
  EXPECT_EQ(gains(), first);
}

TEST_F(WeekLoop, AnOpenPitchHoldsTheWeekAndAFinishedOneIsDropped) {
  const std::string args = R"({"recruitId":)" + std::to_string(first_recruit()) + R"(,"coachId":)" +
                           std::to_string(staff(kUser)[0]) + "}";
  ok("pitch_start", args);
  EXPECT_EQ(run("end_recruiting_week").text, "finish the current pitch first");
  EXPECT_EQ(scalar("SELECT recruiting_week FROM game"), 1);
  ok("pitch_play", "{}");
  ok("end_recruiting_week");
  EXPECT_EQ(run("pitch_play", "{}").text, "no pitch in progress");
}

TEST_F(WeekLoop, AProgramWithoutCoachesPicksTargetsButPitchesNobody) {
  db->exec("UPDATE coaches SET program_id = NULL WHERE program_id = 2");
  ok("end_recruiting_week");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_pitches WHERE program_id = 2"), 0);
  EXPECT_GT(scalar("SELECT COUNT(*) FROM recruit_pitches WHERE program_id = 3"), 0);
}

TEST_F(WeekLoop, OutsideThePitchingWeeksNothingIsStored) {
  db->exec("UPDATE game SET phase = 'class_rankings'");
  EXPECT_EQ(run("end_recruiting_week").text, "recruiting weeks are over");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_pitches"), 0);
}

TEST_F(WeekLoop, WithoutAUserProgramTheFourthWeekClosesSigningWithFullRosters) {
  db->exec("UPDATE game SET user_program_id = NULL");
  for (int week = 1; week <= 4; ++week) end_recruiting_week_body(*db);
  EXPECT_EQ(scalar("SELECT recruiting_week FROM game"), 6);
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT program_id) FROM recruit_pitches"), 6);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE status = 'recruit'"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM programs p WHERE roster_limit <> (SELECT COUNT(*) FROM players x WHERE "
                   "x.program_id = p.id AND x.status = 'rostered')"),
            0);
  // Walk-ons fill the rest: rostered freshmen without stars.
  EXPECT_GT(scalar("SELECT COUNT(*) FROM players WHERE hs_class = 2027 AND stars IS NULL AND status = 'rostered'"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM commitments"),
            scalar("SELECT COUNT(*) FROM players WHERE stars IS NOT NULL AND status = 'rostered'"));
}

// The weeks carried on in memory store what a fresh load a week, and one more for signing
// day, store: week 4's waves with a user program, and every week from one load without.
struct CarriedWeeks : WeekLoop {
  // The save as it stands, stepped through the four weeks with a fresh load each time.
  std::unique_ptr<SQLite::Database> with_fresh_loads() {
    auto copy = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    {
      SQLite::Backup backup(*copy, "main", *db, "main");
      backup.executeStep();
    }
    for (int week = 1; week <= 4; ++week)
      if (end_pitching_week(*copy)) resolve_signing_wave(*copy, std::nullopt, false);
    return copy;
  }
};

TEST_F(CarriedWeeks, WithTheUsersProgram) {
  // A full roster leads nobody, so the staff's waves run at once.
  db->exec("UPDATE programs SET roster_limit = 30 WHERE id = 1");
  const auto fresh = with_fresh_loads();
  for (int week = 1; week <= 4; ++week) end_recruiting_week_body(*db);
  EXPECT_EQ(scalar("SELECT recruiting_week FROM game"), 6);
  EXPECT_GT(scalar("SELECT COUNT(*) FROM commitments"), 0);
  test::expect_table_digests(test::table_digests(*db), test::table_digests(*fresh));
}

TEST_F(CarriedWeeks, WithoutAUserProgram) {
  db->exec("UPDATE game SET user_program_id = NULL");
  const auto fresh = with_fresh_loads();
  end_staff_recruiting_weeks(*db);
  EXPECT_EQ(scalar("SELECT recruiting_week FROM game"), 6);
  EXPECT_GT(scalar("SELECT COUNT(*) FROM recruit_pitches WHERE week = 4"), 0);
  test::expect_table_digests(test::table_digests(*db), test::table_digests(*fresh));
}

TEST_F(WeekLoop, AFailingFirstWaveIsLoggedAndTheNewWeekIsAnswered) {
  // A full roster leads nobody, so the first waves are the staff's alone and sign at once.
  db->exec("UPDATE programs SET roster_limit = 30 WHERE id = 1");
  for (int week = 1; week <= 3; ++week) ok("end_recruiting_week");
  db->exec("CREATE TRIGGER no_signings BEFORE INSERT ON commitments BEGIN SELECT RAISE(ABORT, 'signings refused'); END");
  const test::Answer a = run("end_recruiting_week");
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(json::parse(a.text).at("recruiting_week").as_int64(), 5);
  EXPECT_GT(scalar("SELECT COUNT(*) FROM recruit_pitches WHERE week = 4"), 0);
  EXPECT_NE(app_log().find("signings refused"), std::string::npos);
  // Signing day goes on once the fault is gone.
  db->exec("DROP TRIGGER no_signings");
  ok("finish_signing");
  EXPECT_EQ(scalar("SELECT recruiting_week FROM game"), 6);
}

}  // namespace
}  // namespace hm::app
