/*
 * Checks the step that gives a save its first facilities, personas, reserves, boosters and
 * salaries. The tests start from four programs and four coaches in the preseason with no user
 * program, call init_finances and read the result back with SQL. The repeat test also clears what
 * the step wrote and calls it again, comparing text dumps of the tables.
 */
#include <gtest/gtest.h>

#include "app/budget/init_finances.hpp"
#include "tests/app/budget/budget_fixture.hpp"

namespace hm::test {
namespace {

class InitFinances : public BudgetFixture {
 protected:
  void SetUp() override {
    BudgetFixture::SetUp();
    db->exec("UPDATE game SET phase = 'preseason', user_program_id = NULL");
    add_program(2, "Zero U", 1, 0);
    add_program(3, "Forty U", 1, 40);
    add_program(4, "Top U", 1, 99);
    add_coach(1, "head", 20, 20, 20);
    add_coach(1, "assistant", 50, 50, 50);
    add_coach(2, "head", 80, 80, 80);
    add_coach(std::nullopt, "assistant", 10, 10, 10);
  }
  // Flattens the four tables to text so that two runs compare as one string. In SQL a NULL inside
  // a || chain makes the whole row NULL, and group_concat then skips that row.
  std::string snapshot() {
    std::string out;
    for (const char* sql : {"SELECT group_concat(program_id || kind || level || '@' || opened_year) FROM facilities",
                            "SELECT group_concat(persona || reserves) FROM programs",
                            "SELECT group_concat(first_name || last_name || background || capacity || enthusiasm || "
                            "wish || joined_year) FROM boosters",
                            "SELECT group_concat(salary) FROM coaches"}) {
      out += db->execAndGet(sql).getString() + "\n";
    }
    return out;
  }
};

TEST_F(InitFinances, FacilitiesPersonasReservesBoostersAndSalaries) {
  app::init_finances(*db);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM facilities"), 20);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM facilities WHERE level NOT BETWEEN 0 AND 5 OR "
                   "opened_year NOT BETWEEN 2010 AND 2027"),
            0);
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT kind) FROM facilities WHERE kind IN "
                   "('stadium', 'clubhouse', 'indoor', 'dev_center', 'field')"),
            5);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM programs WHERE persona NOT IN ('builder', 'win_now', 'frugal')"), 0);
  struct Case {
    std::int64_t program;
    std::int64_t boosters;
    std::int64_t reserves;
  };
  // Reserves come to 200,000 plus 20,000 per prestige point: prestige 99 gives 200,000 + 1,980,000
  // = 2,180,000. The booster counts fit 2 plus prestige / 8 rounded down, so 40 gives 7 and 99
  // gives 14.
  for (const Case& c : {Case{2, 2, 200'000}, Case{3, 7, 1'000'000}, Case{4, 14, 2'180'000}, Case{1, 8, 1'200'000}}) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM boosters WHERE joined_year = 2027 AND program_id = " +
                     std::to_string(c.program)),
              c.boosters);
    EXPECT_EQ(scalar("SELECT reserves FROM programs WHERE id = " + std::to_string(c.program)), c.reserves);
  }
  EXPECT_EQ(db->execAndGet("SELECT group_concat(salary) FROM (SELECT salary FROM coaches ORDER BY id)").getString(),
            "125000,136000,777000,50000");
}

TEST_F(InitFinances, RunsOncePerSaveAndRepeatsFromTheSeed) {
  app::init_finances(*db);
  const std::string first = snapshot();
  db->exec("DELETE FROM facilities");
  db->exec("DELETE FROM boosters");
  db->exec("UPDATE programs SET persona = 'frugal', reserves = 0");
  db->exec("UPDATE coaches SET salary = 0");
  app::init_finances(*db);
  EXPECT_EQ(snapshot(), first);
  // With finances in place a third call must change nothing: four programs at 1 add up to 4, while
  // a rerun would bring back 4,580,000.
  db->exec("UPDATE programs SET reserves = 1");
  app::init_finances(*db);
  EXPECT_EQ(scalar("SELECT SUM(reserves) FROM programs"), 4);
}

// The head coach of program 1 stays at 0 whatever his ratings, while the head coach of program 2
// is still paid by his.
TEST_F(InitFinances, AnOlderSaveWithAUserProgramPaysHisCoachNothing) {
  db->exec("UPDATE game SET user_program_id = 1");
  app::init_finances(*db);
  EXPECT_EQ(scalar("SELECT salary FROM coaches WHERE program_id = 1 AND role = 'head'"), 0);
  EXPECT_EQ(scalar("SELECT salary FROM coaches WHERE program_id = 2 AND role = 'head'"), 777'000);
}

}  // namespace
}  // namespace hm::test
