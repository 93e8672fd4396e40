/*
 * Checks the commands that move coaches between the free market and the user's staff. A coach is
 * on the market when he has no program and isn't retired; hire_coach sets his program, role and
 * salary, and fire_coach clears the program again. The salary he asks for is worked out from his
 * ratings, so the one stored in his row doesn't count until a hire overwrites it. The tests also
 * fix the order in which refusals are tested.
 */
#include <gtest/gtest.h>

#include "tests/app/budget/budget_fixture.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

using Staff = BudgetFixture;

std::string coach(std::int64_t id) { return R"({"coachId":)" + std::to_string(id) + "}"; }

TEST_F(Staff, HiringFromTheMarketAtTheAskingSalary) {
  add_coach(1, "head", 50, 50, 70);
  // The stored salary of 9 must give way to the asking salary of 138,000.
  const std::int64_t free = add_coach(std::nullopt, "assistant", 50, 50, 51, 9);
  const json::value v = ok("hire_coach", coach(free));
  const json::array& staff = v.at("staff").as_array();
  ASSERT_EQ(staff.size(), 2U);
  EXPECT_EQ(staff[1].at("id").as_int64(), free);
  EXPECT_EQ(staff[1].at("salary").as_int64(), 138'000);
  // Hiring moves no money at once.
  EXPECT_EQ(v.at("reserves").as_int64(), 1'000'000);

  // Head coach and first hire make two, these three make five, and the next fills the staff at
  // six: one head coach and five assistants.
  for (int i = 0; i < 3; ++i) ok("hire_coach", coach(add_coach(std::nullopt, "assistant", 20, 20, 20)));
  const std::int64_t fifth = add_coach(std::nullopt, "head", 10, 10, 10);
  const json::value full = ok("hire_coach", coach(fifth));
  EXPECT_EQ(full.at("staff").as_array().size(), 6U);
  // Packs two checks in one number: a salary of 50,000 times 10, plus 1 for the assistant role. A
  // former head coach thus joins as an assistant, at an assistant's pay.
  EXPECT_EQ(scalar("SELECT salary * 10 + (role = 'assistant') FROM coaches WHERE id = " + std::to_string(fifth)),
            500'001);
  EXPECT_EQ(run("hire_coach", coach(add_coach(std::nullopt, "assistant", 20, 20, 20))).text, "your staff is full");
  EXPECT_EQ(run("hire_coach", coach(404)).text, "your staff is full");  // tested before the coach
}

// The three ids each miss the market for another reason: employed elsewhere, retired, and no such
// coach. The same message covers them all.
TEST_F(Staff, OnlyMarketCoachesCanBeHired) {
  add_program(2, "Rival U");
  const std::int64_t theirs = add_coach(2, "assistant", 50, 50, 50);
  const std::int64_t retired = add_coach(std::nullopt, "assistant", 50, 50, 50, 0, true);
  for (std::int64_t id : {theirs, retired, std::int64_t{404}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(run("hire_coach", coach(id)).text, "that coach isn't available");
  }
  EXPECT_EQ(scalar("SELECT program_id FROM coaches WHERE id = " + std::to_string(theirs)), 2);

  // The phase and the missing program are both wrong, and the phase is reported first.
  db->exec("UPDATE game SET phase = 'recruiting', user_program_id = NULL");
  EXPECT_EQ(run("hire_coach", coach(theirs)).text, "budget decisions are made in the budget phase");
  EXPECT_EQ(run("fire_coach", coach(theirs)).text, "budget decisions are made in the budget phase");
  db->exec("UPDATE game SET phase = 'program_investment'");
  EXPECT_EQ(run("fire_coach", coach(theirs)).text, "choose a program first");
}

// Just an assistant of the user's own program can be released; his own head coach gets the same
// refusal as a rival's assistant or an unknown id.
TEST_F(Staff, ReleasingAnAssistantPutsHimBackOnTheMarket) {
  const std::int64_t head = add_coach(1, "head", 50, 50, 50);
  const std::int64_t mine = add_coach(1, "assistant", 60, 60, 60, 99'000);
  add_program(2, "Rival U");
  const std::int64_t theirs = add_coach(2, "assistant", 50, 50, 50);
  for (std::int64_t id : {head, theirs, std::int64_t{404}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(run("fire_coach", coach(id)).text, "that coach isn't one of your assistants");
  }
  const json::value v = ok("fire_coach", coach(mine));
  EXPECT_EQ(v.at("staff").as_array().size(), 1U);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND role = 'assistant' AND "
                   "salary = 99000 AND id = " + std::to_string(mine)),
            1);
  const json::value market = ok("coach_market");
  ASSERT_EQ(market.as_array().size(), 1U);
  EXPECT_EQ(market.at(0).at("salary").as_int64(), 186'000);  // his asking salary, not the stored one
  ok("hire_coach", coach(mine));
  EXPECT_EQ(scalar("SELECT salary FROM coaches WHERE id = " + std::to_string(mine)), 186'000);
}

// The market is sorted by the sum of the three ratings, highest first, then head coaches before
// assistants, then by id. Here best has 240 and the other three have 120 each, so h leads a and b
// by role and a leads b by id. The retired coach would top the list but isn't on it.
TEST_F(Staff, TheMarketOrderAndEachCoachsEffect) {
  add_coach(1, "head", 50, 50, 70);
  add_coach(1, "assistant", 50, 50, 60);
  add_coach(1, "assistant", 50, 50, 50);
  const std::int64_t a = add_coach(std::nullopt, "assistant", 40, 40, 40);
  const std::int64_t b = add_coach(std::nullopt, "assistant", 70, 40, 10);  // same sum, later id
  const std::int64_t h = add_coach(std::nullopt, "head", 30, 30, 60);       // same sum, head first
  const std::int64_t best = add_coach(std::nullopt, "assistant", 80, 80, 80);
  add_coach(std::nullopt, "assistant", 99, 99, 99, 0, true);

  db->exec("UPDATE game SET phase = 'preseason'");  // listing works in every phase
  const json::value market = ok("coach_market");
  const json::array& list = market.as_array();
  ASSERT_EQ(list.size(), 4U);
  const std::int64_t order[] = {best, h, a, b};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(list[i].at("id").as_int64(), order[i]);
  // Staff 70, 60, 50: base 45.
  EXPECT_EQ(list[2].at("dev_change").as_int64(), 10);
  EXPECT_EQ(list[1].at("dev_change").as_int64(), 15);
  EXPECT_EQ(list[0].at("salary").as_int64(), 311'000);
  EXPECT_EQ(list[0].at("role").as_string(), "assistant");

  // With no program there is no staff to compare against, so the change is 0 for each coach.
  db->exec("UPDATE game SET user_program_id = NULL");
  const json::value anonymous = ok("coach_market");
  for (const json::value& c : anonymous.as_array()) EXPECT_EQ(c.at("dev_change").as_int64(), 0);
}

}  // namespace
}  // namespace hm::test
