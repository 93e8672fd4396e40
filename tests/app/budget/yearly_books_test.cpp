/*
 * Checks two yearly steps of the budget phase by calling them directly on a small save. The first,
 * open_program_books, tops up the pool of free coaches, writes one budgets row per program, moves
 * the result into its reserves and lets the programs not run by the user spend. The second,
 * run_ai_staffing, reads those books and releases or hires assistants. They share the game row,
 * which supplies the year and the user's program, and the tables they change; the staffing tests
 * write their own books instead of running the first step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/budget/budget_steps.hpp"
#include "app/save/game_row.hpp"
#include "tests/app/budget/budget_fixture.hpp"

namespace hm::test {
namespace {

// Program 1 belongs to the user; programs 2 and 3 are run by the game, and program 2 is made
// win_now so that it has a reason to spend.
class YearlyBooks : public BudgetFixture {
 protected:
  void SetUp() override {
    BudgetFixture::SetUp();
    db->exec("UPDATE game SET phase = 'program_investment'");
    add_program(2, "Second U", 1, 60);
    add_program(3, "Third U", 1, 10);
    db->exec("UPDATE programs SET persona = 'win_now' WHERE id = 2");
  }

  // Loads the game row on each call, so a year changed by SQL in the test is seen.
  void step() { app::open_program_books(*db, app::load_game_row(*db)); }

  std::int64_t free_coaches() { return scalar("SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND retired = 0"); }

  // Coaches drawn in the 2027 books debut in 2028, which sets them apart from those the test
  // added. The slashes keep ratings such as 1, 23 and 12, 3 from reading the same.
  std::vector<std::string> generated() {
    std::vector<std::string> out;
    SQLite::Statement q(*db,
                        "SELECT first_name || last_name || recruiting || '/' || scouting || '/' || development "
                        "FROM coaches WHERE debut = 2028 ORDER BY id");
    while (q.executeStep()) out.push_back(q.getColumn(0).getString());
    return out;
  }
};

// The retired coach and the one employed by program 2 don't count towards the pool, so 140 free
// coaches leave exactly 10 to draw.
TEST_F(YearlyBooks, TopsTheFreePoolUpTo150) {
  for (int i = 0; i < 140; ++i) add_coach(std::nullopt, "assistant", 40, 40, 40);
  add_coach(std::nullopt, "assistant", 40, 40, 40, 0, true);
  add_coach(2, "assistant", 40, 40, 40);
  // Rolling back to this savepoint lets the same year be opened twice from the same state. The
  // step runs inside it, and SQLite refuses a plain BEGIN there.
  db->exec("SAVEPOINT first");
  step();
  EXPECT_EQ(free_coaches(), 150);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM coaches WHERE debut = 2028 AND original = 0 AND program_id IS NULL AND "
                   "role = 'assistant' AND recruiting BETWEEN 1 AND 99 AND scouting BETWEEN 1 AND 99 AND "
                   "development BETWEEN 1 AND 99"),
            10);
  const std::vector<std::string> once = generated();
  db->exec("ROLLBACK TO first");
  step();
  EXPECT_EQ(generated(), once);  // the save's seed and the year fix every draw

  // A full pool draws nothing more the next year.
  db->exec("DELETE FROM budgets");
  db->exec("UPDATE game SET year = 2028");
  step();
  EXPECT_EQ(free_coaches(), 150);
}

TEST_F(YearlyBooks, EveryProgramsIncomeCostsAndReserves) {
  add_coach(1, "head", 50, 50, 50, 0);
  add_coach(1, "assistant", 50, 50, 50, 120'000);
  add_coach(2, "head", 50, 50, 50, 300'000);
  add_player(1, "SS", 500, "Senior", "Sam", kYear - 4);
  add_player(1, "SP", 500, "Soph", "Sid", kYear - 2);
  add_player(1, "C", 500, "Incoming", "Ike", kYear);  // the incoming class has no scholarship yet
  // Full enthusiasm gives the whole capacity of 100,000 and none still gives 20,000, so the books
  // show 120,000.
  const std::int64_t rich = add_booster(1, 100'000, 100, "cws");
  const std::int64_t cold = add_booster(1, 100'000, 0, "cws");
  // A gift from the year before, which the step must move to prior_gift when it writes the new
  // one.
  db->exec("UPDATE boosters SET last_gift = 33000 WHERE id = " + std::to_string(rich));
  db->exec("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, "
           "prestige_after) VALUES (1, 2027, 40, 20, 20, 10, 1, 'super', 50, 52)");
  for (int day = 0; day < 3; ++day) {
    db->exec("INSERT INTO games (year, day, stage, conference, home_id, away_id, home_runs, away_runs) VALUES "
             "(2027, " + std::to_string(day) + ", 'regular', 1, 1, 2, 5, 1)");
  }
  // This home game has no score, so it isn't counted: home_games stays at 3.
  db->exec("INSERT INTO games (year, day, stage, conference, home_id, away_id) VALUES (2027, 9, 'regular', 1, 1, 2)");
  // Program 1 is seed 1 of the 2027 regional, so it is paid as host; in the super it is seed 2 and
  // gets nothing for hosting. The third bracket is from 2026 and belongs to program 2, so it must
  // not count.
  db->exec("INSERT INTO brackets (id, year, stage, number, format, first_day) VALUES (1, 2027, 'regional', 1, "
           "'double_elim', 100), (2, 2027, 'super', 1, 'series', 110), (3, 2026, 'regional', 1, 'double_elim', 100)");
  db->exec("INSERT INTO bracket_teams (bracket_id, seed, program_id) VALUES (1, 1, 1), (2, 2, 1), (3, 1, 2)");
  db->exec("INSERT INTO conferences (id, name, abbrev) VALUES (2, 'Other', 'OC')");
  // An exit fee is paid in five yearly parts, rounded down: 1,000,003 / 5 gives 200,000. For the
  // move of 2023, the year 2027 is the fifth and last part.
  db->exec("INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee, "
           "status) VALUES (2023, 1, 2, 1, 2, 1000003, 'accepted'), (2022, 1, 2, 1, 3, 5000000, 'accepted')");
  const std::int64_t before = scalar("SELECT reserves FROM programs WHERE id = 1");

  step();
  // The last column is the year's result: seven kinds of income less six kinds of cost.
  // Development, recruiting and projects are left out, as they are spending decisions and for
  // program 1 are 0.
  SQLite::Statement b(*db,
                      "SELECT boosters, salaries, scholarships, postseason, home_games, exit_fee, development, "
                      "recruiting, projects, conference + tickets + postseason + boosters + donors + camps + "
                      "university - (salaries + scholarships + upkeep + travel + operations + exit_fee) "
                      "FROM budgets WHERE program_id = 1 AND year = 2027");
  ASSERT_TRUE(b.executeStep());
  EXPECT_EQ(b.getColumn(0).getInt64(), 120'000);  // 100,000 + 20,000
  EXPECT_EQ(b.getColumn(1).getInt64(), 120'000);
  EXPECT_EQ(b.getColumn(2).getInt64(), 40'000);
  EXPECT_EQ(b.getColumn(3).getInt64(), 200'000 + 250'000);  // super finish, hosted a regional
  EXPECT_EQ(b.getColumn(4).getInt64(), 3);
  EXPECT_EQ(b.getColumn(5).getInt64(), 200'000);  // the 2022 move is paid off
  // The user's program gets its books but no allocation or project.
  EXPECT_EQ(b.getColumn(6).getInt64() + b.getColumn(7).getInt64() + b.getColumn(8).getInt64(), 0);
  EXPECT_EQ(scalar("SELECT reserves FROM programs WHERE id = 1"), before + b.getColumn(9).getInt64());
  EXPECT_EQ(scalar("SELECT university_grant IS NOT NULL FROM programs WHERE id = 1"), 1);
  // Joins both gifts in one number: 100,000 * 1,000,000 + 33,000. The LL keeps the product in 64
  // bits.
  EXPECT_EQ(scalar("SELECT last_gift * 1000000 + prior_gift FROM boosters WHERE id = " + std::to_string(rich)),
            100'000LL * 1'000'000 + 33'000);
  EXPECT_EQ(scalar("SELECT last_gift FROM boosters WHERE id = " + std::to_string(cold)), 20'000);

  // The other programs spend by their persona, straight out of the new reserves.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM budgets WHERE year = 2027"), 3);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM programs WHERE reserves < 0"), 0);
  // Programs 2 and 3 begin with 250,000 each. Counting the rows where the sum doesn't add up, and
  // expecting 0, tests both at once, this time with their own spending taken off.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM programs p JOIN budgets b ON b.program_id = p.id "
                   "WHERE p.id <> 1 AND p.reserves <> 250000 + b.conference + b.tickets + b.postseason + b.boosters "
                   "+ b.donors + b.camps + b.university - (b.salaries + b.scholarships + b.upkeep + b.travel "
                   "+ b.operations + b.exit_fee) - (b.development + b.recruiting + b.projects)"),
            0);
  EXPECT_GT(scalar("SELECT development + recruiting FROM budgets WHERE program_id = 2"), 0);

  // The books of a year open once.
  EXPECT_THROW(step(), SQLite::Exception);
}

TEST_F(YearlyBooks, AFirstGrantAndAnEmptyWorld) {
  step();
  // Prestige 10, alone with no season: the grant covers the shortfall and the reserves
  // never fall below 0.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM programs WHERE university_grant IS NULL OR university_grant % 1000 <> 0"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM programs WHERE reserves < 0"), 0);

  // A save with no programs gets no books, but the pool is still filled from nothing to 150.
  auto empty = memory_save_at_version(43);
  empty->exec("INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (1, 'E', 1, '', 2027, 'program_investment')");
  app::open_program_books(*empty, app::load_game_row(*empty));
  EXPECT_EQ(empty->execAndGet("SELECT COUNT(*) FROM budgets").getInt64(), 0);
  EXPECT_EQ(empty->execAndGet("SELECT COUNT(*) FROM coaches").getInt64(), 150);
}

// Reuses the three programs of YearlyBooks; staff counts assistants alone, so head coaches don't
// show in its figures.
class AiStaffing : public YearlyBooks {
 protected:
  void staff_step() { app::run_ai_staffing(*db, app::load_game_row(*db)); }
  std::int64_t staff(std::int64_t program) {
    return scalar("SELECT COUNT(*) FROM coaches WHERE role = 'assistant' AND program_id = " + std::to_string(program));
  }
};

// Program 2 has three assistants and 500,000 to spend, a quarter of its surplus. It takes star for
// 311,000 and solid for 186,000, 497,000 together, and ends with five. Program 3 is short by 1 and
// lets go its dearest assistant, who keeps his stored salary of 300,000 on the market. Program 1
// has the largest surplus but is the user's, so its staff stays at one.
TEST_F(AiStaffing, DeficitsReleaseSurplusesHireAndTheUserIsLeftAlone) {
  add_books(1, kYear, 0, 0, 10'000'000, 0);
  add_books(2, kYear, 0, 0, 2'000'000, 0);  // win_now: 500,000 to hire with
  add_books(3, kYear, 0, 0, 0, 1);          // frugal in deficit
  for (int i = 0; i < 3; ++i) add_coach(2, "assistant", 50, 50, 50, 100'000);
  const std::int64_t dear = add_coach(3, "assistant", 50, 50, 50, 300'000);
  for (int i = 0; i < 3; ++i) add_coach(3, "assistant", 50, 50, 50, 100'000);
  add_coach(1, "assistant", 20, 20, 20, 50'000);
  const std::int64_t star = add_coach(std::nullopt, "assistant", 80, 80, 80);   // asks 311,000
  const std::int64_t solid = add_coach(std::nullopt, "assistant", 60, 60, 60);  // asks 186,000
  add_coach(std::nullopt, "assistant", 59, 60, 60, 0, true);

  staff_step();
  EXPECT_EQ(staff(1), 1);
  EXPECT_EQ(staff(2), 5);
  EXPECT_EQ(scalar("SELECT salary FROM coaches WHERE id = " + std::to_string(star)), 311'000);
  EXPECT_EQ(scalar("SELECT program_id FROM coaches WHERE id = " + std::to_string(solid)), 2);
  EXPECT_EQ(staff(3), 3);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND role = 'assistant' AND salary = 300000 "
                   "AND id = " + std::to_string(dear)),
            1);
}

// Without a budgets row there is neither surplus nor deficit to act on: program 3 keeps its
// assistant, and program 2 doesn't hire the strong coach who is free.
TEST_F(AiStaffing, ProgramsWithoutBooksKeepTheirStaff) {
  add_coach(3, "assistant", 20, 20, 20, 10);
  add_coach(std::nullopt, "assistant", 80, 80, 80);
  staff_step();
  EXPECT_EQ(staff(3), 1);
  EXPECT_EQ(staff(2), 0);
}

}  // namespace
}  // namespace hm::test
