/*
 * Checks two steps of the offseason against an in-memory league: finding the program the user's
 * coach was evaluated at, and moving the oldest classes off the rosters. Both tests write their
 * cases with plain SQL, call the step, and compare its result or the row counts it leaves.
 */
#include "app/offseason/offseason_steps.hpp"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "tests/app/season/league_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

class OffseasonSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    db = test::memory_save_at_version(43);
    test::build_league(*db, {});
  }

  void head_coach(std::int64_t id, std::int64_t program) {
    db->exec("INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) "
             "VALUES (" + std::to_string(id) + ", " + std::to_string(program) +
             ", 'Pat', 'Doe', 'head', 50)");
  }

  std::unique_ptr<SQLite::Database> db;
};

TEST_F(OffseasonSteps, TheKeptProgramIsWhereTheUsersCoachWasEvaluated) {
  EXPECT_EQ(previous_user_program(*db, std::nullopt, 2027), std::nullopt);
  // No head coach: the user program itself.
  EXPECT_EQ(previous_user_program(*db, 2, 2027), 2);
  // A head coach without an evaluation row for the year still gives the user's current program.
  head_coach(9, 2);
  EXPECT_EQ(previous_user_program(*db, 2, 2027), 2);
  // Evaluated at program 1 in 2027, then hired by program 2.
  db->exec("INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, "
           "security, seasons, outcome) VALUES (9, 2027, 1, 0.5, 0.5, 60, 50, 1, 'kept')");
  EXPECT_EQ(previous_user_program(*db, 2, 2027), 1);
  // The evaluation is from 2027, so asking about 2028 falls back to program 2.
  EXPECT_EQ(previous_user_program(*db, 2, 2028), 2);
}

TEST_F(OffseasonSteps, SeniorsAndOlderDepartAndNobodyElse) {
  db->exec("UPDATE players SET hs_class = 2026 WHERE id % 3 = 0");
  db->exec("UPDATE players SET hs_class = 2025 WHERE id % 3 = 1");
  // Player 2 is missed by both updates above, as 2 % 3 is 2, so this row alone sets his class.
  db->exec("UPDATE players SET hs_class = 2027, status = 'recruit' WHERE id = 2");
  const auto count = [&](const char* where) {
    return db->execAndGet(std::string("SELECT COUNT(*) FROM players WHERE ") + where).getInt64();
  };
  // Both counts are taken before the call, which changes the status they filter on. For 2030 the
  // last class to leave is 2026, four years back.
  const auto old_rostered = count("status = 'rostered' AND hs_class <= 2026");
  const auto young = count("status = 'rostered' AND hs_class > 2026");
  depart_seniors(*db, 2030);
  EXPECT_EQ(count("status = 'departed'"), old_rostered);
  EXPECT_EQ(count("status = 'rostered'"), young);
  EXPECT_EQ(count("status = 'recruit'"), 1);
}

}  // namespace
}  // namespace hm::app
