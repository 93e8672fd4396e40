/*
 * Checks the weekly scouting allowance, the recruiting state summary and the class rankings by
 * sending commands through the fixture and comparing the JSON or error text with known values and
 * rows read straight from the database. Tests change the save with SQL between commands to reach a
 * phase, a budget or a set of signees, so an expectation depends on the statements before it.
 * SetUp runs the shared fixture first and then opens recruiting, so each test begins in week 1.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct ScoutingAndState : test::RecruitingFixture {
  void SetUp() override {
    RecruitingFixture::SetUp();
    open_recruiting();
  }
  std::string scout_arg(std::int64_t id) { return R"({"recruitId":)" + std::to_string(id) + "}"; }
};

TEST_F(ScoutingAndState, ScoutingStopsAtTheStaffsWeeklyCapacity) {
  // Scouting 40 gives two reports a week per coach; the head coach gets two more from
  // $320,000 of recruiting budget.
  add_budget(1, 2027, 320000);
  // Eight consecutive ids use up the allowance: 3 coaches x 2 reports, plus 2 from the budget, is
  // 8. The ninth id, first + 8, is the one refused.
  const std::int64_t first = first_recruit();
  for (std::int64_t r = first; r < first + 8; ++r) EXPECT_TRUE(ok("scout", scout_arg(r)).is_null()) << r;
  EXPECT_EQ(run("scout", scout_arg(first + 8)).text, "no scouting left this week");
  // Scouting a recruit already scouted costs nothing and still succeeds.
  EXPECT_TRUE(ok("scout", scout_arg(first)).is_null());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM scouting_reports"), 8);
  // The head coach (four left) files first, then the others take turns.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM scouting_reports WHERE coach_id = " + std::to_string(staff(kUser)[0])), 4);

  const json::value state = ok("recruiting_state");
  EXPECT_EQ(state.at("scouts_used").as_int64(), 8);
  EXPECT_EQ(state.at("scouts_max").as_int64(), 8);
  // 3 x 40 of staff scouting and 320,000 / 5,000.
  EXPECT_EQ(state.at("coverage").as_int64(), 184);

  // Week 5 lies past the four recruiting weeks. The refusal hits even the recruit whose repeat was
  // free a moment ago, so the week is checked before that shortcut.
  db->exec("UPDATE game SET recruiting_week = 5");
  EXPECT_EQ(run("scout", scout_arg(first)).text, "recruiting weeks are over");
}

TEST_F(ScoutingAndState, TheStateCountsEachCoachsPitchesAgainstHisLimit) {
  const auto coaches = staff(kUser);
  const std::int64_t r = first_recruit();
  ok("pitch_auto", R"({"recruitId":)" + std::to_string(r) + R"(,"coachId":)" + std::to_string(coaches[2]) + "}");
  const json::value state = ok("recruiting_state");
  // The comparison is on serialized text, so the order of keys and coaches counts as much as the
  // values. The limit follows the rating, 50 giving 4 pitches and 40 giving 3, and just the coach
  // who pitched shows one used.
  EXPECT_EQ(json::serialize(state.at("coaches")),
            R"([{"coach_id":)" + std::to_string(coaches[0]) + R"(,"name":"Coach C1-0","role":"head","recruiting":50,"used":0,"max":4},)"
            R"({"coach_id":)" + std::to_string(coaches[1]) + R"(,"name":"Coach C1-1","role":"assistant","recruiting":40,"used":0,"max":3},)"
            R"({"coach_id":)" + std::to_string(coaches[2]) + R"(,"name":"Coach C1-2","role":"assistant","recruiting":50,"used":1,"max":4}])");
  EXPECT_EQ(state.at("week").as_int64(), 1);
  EXPECT_EQ(state.at("wave").as_int64(), 0);
  EXPECT_EQ(state.at("open_slots").as_int64(), 4);
  EXPECT_EQ(state.at("signed").as_int64(), 0);
  EXPECT_TRUE(state.at("recommended_signings").as_array().empty());
  EXPECT_EQ(state.at("on_board").as_int64(), 0);
  EXPECT_TRUE(state.at("class").is_null());

  // Outside recruiting no scouting figures; a head coach's budget bonus stops at ten.
  db->exec("UPDATE game SET phase = 'development', recruiting_week = 0");
  add_budget(1, 2026, 2000000);
  const json::value later = ok("recruiting_state");
  EXPECT_EQ(later.at("scouts_max").as_int64(), 0);
  // The rating of 50 still gives 4 and the capped bonus adds 10, hence 14.
  EXPECT_EQ(later.at("coaches").as_array()[0].at("max").as_int64(), 14);
}

TEST_F(ScoutingAndState, ADatabaseErrorIsAnErrorNeverACountOfZero) {
  // Dropping the table makes the query itself fail, unlike an empty table, where a used count of 0
  // would be right.
  db->exec("DROP TABLE recruit_pitches");
  const test::Answer a = run("recruiting_state");
  EXPECT_FALSE(a.ok);
  // Searching backwards from position 0 can match just at the start, so this is a prefix test that
  // leaves the rest of the message open.
  EXPECT_EQ(a.text.rfind("database error: ", 0), 0u) << a.text;
}

TEST_F(ScoutingAndState, ClassRankingsNumberEveryProgramByItsSigneesPoints) {
  json::value rows = ok("class_rankings");
  ASSERT_EQ(rows.as_array().size(), 6u);
  // Without signees: school order, zero points, no best signee.
  for (std::size_t i = 0; i < 6; ++i) {
    const json::object& r = rows.as_array()[i].as_object();
    EXPECT_EQ(r.at("rank").as_int64(), static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(r.at("school").as_string(), "School " + std::to_string(i + 1));
    EXPECT_EQ(r.at("points").as_int64(), 0);
    EXPECT_EQ(r.at("avg_stars").as_double(), 0.0);
    EXPECT_TRUE(r.at("best").is_null());
  }
  // Program 4 signs the top recruit; program 2 the next two.
  db->exec("UPDATE players SET status = 'rostered', program_id = 4 WHERE national_rank = 1");
  db->exec("UPDATE players SET status = 'rostered', program_id = 2 WHERE national_rank IN (2, 3)");
  rows = ok("class_rankings");
  // These references point into rows, so rows must not be assigned again while they are in use.
  const json::object& top = rows.as_array()[0].as_object();
  EXPECT_EQ(top.at("program_id").as_int64(), 2);
  // Points add up over a class: ranks 2 and 3 bring 199 together and beat the 100 of the single
  // top recruit.
  EXPECT_EQ(top.at("points").as_int64(), 199);
  EXPECT_EQ(top.at("signees").as_int64(), 2);
  EXPECT_EQ(top.at("conference").as_string(), "C1");
  const json::object& second = rows.as_array()[1].as_object();
  EXPECT_EQ(second.at("program_id").as_int64(), 4);
  EXPECT_EQ(second.at("points").as_int64(), 100);
  EXPECT_EQ(second.at("best_id").as_int64(), scalar("SELECT id FROM players WHERE national_rank = 1"));
  EXPECT_DOUBLE_EQ(second.at("avg_stars").as_double(), static_cast<double>(scalar("SELECT stars FROM players WHERE national_rank = 1")));
  // The programs still level at zero points fall back to school order.
  EXPECT_EQ(rows.as_array()[2].at("school").as_string(), "School 1");
}

}  // namespace
}  // namespace hm::app
