/*
 * Sends set_allocation and allocation_forecast through the fixture's run and ok, then reads the
 * reply and the tables behind it. A change of the total moves money between the program's reserves
 * and the year's books, so both sides are checked, and a refusal must leave them as they were. The
 * forecast works from its arguments alone, with no save open.
 */
#include <gtest/gtest.h>

#include "tests/app/budget/budget_fixture.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

using Allocation = BudgetFixture;

std::string pair(std::int64_t d, std::int64_t r) {
  return R"({"development":)" + std::to_string(d) + R"(,"recruiting":)" + std::to_string(r) + "}";
}

TEST_F(Allocation, SettlesTheDifferenceWithTheReserves) {
  db->exec("UPDATE programs SET reserves = 100000 WHERE id = 1");
  add_books(1, kYear, 200'000, 100'000);

  // The total would rise from 300,000 to 400,001, one more than the 100,000 in reserves can cover.
  EXPECT_EQ(run("set_allocation", pair(250'000, 150'001)).text, "not enough in reserves");
  EXPECT_EQ(scalar("SELECT development FROM budgets"), 200'000);

  const json::value v = ok("set_allocation", pair(250'000, 150'000));
  EXPECT_EQ(v.at("reserves").as_int64(), 0);
  EXPECT_EQ(v.at("current").at("development").as_int64(), 250'000);
  EXPECT_EQ(v.at("bonus_pitches").as_int64(), 1);

  // Moving money between the two needs no reserves; lowering the total returns it.
  ok("set_allocation", pair(100'000, 300'000));
  EXPECT_EQ(scalar("SELECT reserves FROM programs WHERE id = 1"), 0);
  ok("set_allocation", pair(0, 0));
  EXPECT_EQ(scalar("SELECT reserves FROM programs WHERE id = 1"), 400'000);
}

TEST_F(Allocation, RefusalsInTheirOrder) {
  EXPECT_EQ(run("set_allocation", pair(-1, 50'000)).text, "amounts can't be negative");
  EXPECT_EQ(run("set_allocation", pair(1, 1)).text, "the books aren't open");
  // Last year's books don't count as open.
  add_books(1, kYear - 1);
  EXPECT_EQ(run("set_allocation", pair(1, 1)).text, "the books aren't open");

  // Three refusals apply here at once: wrong phase, no program and a negative amount. The phase
  // must win.
  db->exec("UPDATE game SET phase = 'preseason', user_program_id = NULL");
  EXPECT_EQ(run("set_allocation", pair(-1, 0)).text, "budget decisions are made in the budget phase");
  db->exec("UPDATE game SET phase = 'program_investment'");
  EXPECT_EQ(run("set_allocation", pair(1, 1)).text, "choose a program first");
  EXPECT_FALSE(run("set_allocation", R"({"development":1})").ok);
}

// A total past the 64-bit range must not wrap into a negative change that credits the
// reserves.
TEST_F(Allocation, AmountsBeyondTheRangeAreRefused) {
  add_books(1, kYear);
  const std::string max = std::to_string(INT64_MAX);
  EXPECT_EQ(run("set_allocation", R"({"development":)" + max + R"(,"recruiting":1})").text, "amounts are too large");
  EXPECT_EQ(run("set_allocation", R"({"development":)" + max + R"(,"recruiting":)" + max + "}").text,
            "amounts are too large");
  EXPECT_EQ(scalar("SELECT reserves FROM programs WHERE id = 1"), 1'000'000);
  // This sum still fits in 64 bits, so the request gets past the range check and fails on the
  // reserves instead.
  EXPECT_EQ(run("set_allocation", R"({"development":)" + max + R"(,"recruiting":0})").text, "not enough in reserves");
}

TEST_F(Allocation, ForecastNeedsNoSave) {
  session.open.reset();
  const json::value v = ok("allocation_forecast", pair(300'000, 150'000));
  EXPECT_EQ(json::serialize(v), R"({"development_input":58,"bonus_pitches":1,"bonus_scouts":1})");
  // The scouts stop at 6 however much is spent.
  EXPECT_EQ(ok("allocation_forecast", pair(5'000'000, 5'000'000)).at("bonus_scouts").as_int64(), 6);
  // Negative amounts aren't refused by the forecast; they give 20, the same input as spending
  // nothing.
  EXPECT_EQ(ok("allocation_forecast", pair(-9, -9)).at("development_input").as_int64(), 20);
  EXPECT_EQ(run("set_allocation", pair(0, 0)).text, "no save is open");
}

}  // namespace
}  // namespace hm::test
