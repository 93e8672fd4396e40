/*
 * Checks the JSON answer to the mandate command as the season and the coach's record change. A
 * test adds a head coach, sets the phase, then writes poll, evaluation or game rows and asks
 * again, so later steps build on the rows of earlier ones. Ranks are taken among three programs,
 * which fixes the expected numbers.
 */
#include <gtest/gtest.h>

#include "tests/app/career/career_fixture.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

struct Mandate : CareerFixture {
  void SetUp() override {
    CareerFixture::SetUp();
    add_program(2, "Second State", 1, 70);
    add_program(3, "Third Tech", 1, 30);
  }

  // The other figures are 0, so a change in the expectation can come from the rank alone.
  void poll(std::int64_t program, std::int64_t rank) {
    SQLite::Statement st(*db,
                         "INSERT INTO preseason_rankings (year, program_id, rank, power, lineup, defense, rotation, "
                         "bullpen) VALUES (?1, ?2, ?3, 0, 0, 0, 0, 0)");
    st.bind(1, kYear);
    st.bind(2, program);
    st.bind(3, rank);
    st.exec();
  }
};

TEST_F(Mandate, BeforeTheFirstGameTheGoalStandsWithoutAPace) {
  add_coach({.program = 1, .hired_year = kYear, .hire_prestige = 40});
  set_phase("preseason");
  // Without a poll the expectation is max((50 + 40) / 2, 50).
  json::value m = ok("mandate");
  // The whole text is compared, so key order and number form count too: expectation is a double,
  // which Boost.JSON writes as 5E1.
  EXPECT_EQ(json::serialize(m),
            R"({"goal":{"kind":"omaha","rpi":1},"expectation":5E1,"rpi":null,"pace":null,"security":50,)"
            R"("status":"stable","seasons":1,"grace":2,"firing":true})");
  // Ranked second of three in the poll: the mean of 50 and the rank score of 2nd.
  poll(1, 2);
  m = ok("mandate");
  // 0.5 is (3 - 2) / (3 - 1). The rank score is about 46.5 and the mean about 48.3, so a poll can
  // pull the expectation below 50.
  EXPECT_DOUBLE_EQ(m.at("expectation").as_double(), (50.0 + 15.0 + 75.0 * std::pow(0.5, 1.8) + 10.0) / 2.0);
  EXPECT_TRUE(m.at("rpi").is_null());
}

TEST_F(Mandate, TenureCountsSeasonsAndGraceFromTheHireYear) {
  const struct {
    std::optional<std::int64_t> hired;
    // The hire year itself counts, and a missing one is taken as this year. Grace is 3 - seasons
    // but not below 0: hired five years ago gives 6 and 0.
    std::int64_t seasons, grace;
  } cases[] = {{kYear, 1, 2}, {std::nullopt, 1, 2}, {kYear - 1, 2, 1}, {kYear - 5, 6, 0}};
  set_phase("regular_season");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seasons);
    db->exec("DELETE FROM coaches");
    add_coach({.program = 1, .hired_year = c.hired});
    const json::value m = ok("mandate");
    EXPECT_EQ(m.at("seasons").as_int64(), c.seasons);
    EXPECT_EQ(m.at("grace").as_int64(), c.grace);
  }
}

TEST_F(Mandate, SecurityIsTheLastEvaluationAtThisProgramOnly) {
  const std::int64_t coach = add_coach({.program = 1, .hired_year = kYear - 3});
  set_phase("postseason");
  // A grade of 90 from program 2 must not carry over; without an evaluation at program 1 security
  // is 50.
  add_evaluation(coach, kYear - 4, 2, 0, 90);
  EXPECT_EQ(ok("mandate").at("security").as_int64(), 50);
  const struct {
    std::int64_t year;
    std::int32_t security;
    const char* status;
  } cases[] = {{kYear - 3, 80, "secure"}, {kYear - 2, 14, "danger"}, {kYear - 1, 59, "stable"}};
  // The rows pile up, so the later passes also show that the newest year wins.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.security);
    add_evaluation(coach, c.year, 1, 0, c.security);
    const json::value m = ok("mandate");
    EXPECT_EQ(m.at("security").as_int64(), c.security);
    EXPECT_EQ(m.at("status").as_string(), c.status);
  }
  db->exec("UPDATE game SET rules = '{\"coach_firing\":false}'");
  EXPECT_FALSE(ok("mandate").at("firing").as_bool());
}

TEST_F(Mandate, TheRunningRankBreaksEqualRpiByTheLowerId) {
  add_coach({.program = 1, .hired_year = kYear});
  add_coach({.program = 2, .hired_year = kYear});
  set_phase("regular_season");
  add_game(1, 3, 5, 1);
  EXPECT_TRUE(ok("mandate").at("rpi").is_int64());
  // The second argument picks the program whose mandate is asked for.
  set_phase("regular_season", 2);
  EXPECT_TRUE(ok("mandate").at("rpi").is_null());  // no decided game of its own yet
  add_game(2, 3, 5, 1);
  const json::value second = ok("mandate");
  EXPECT_EQ(second.at("rpi").as_int64(), 2);
  set_phase("regular_season", 1);
  const json::value first = ok("mandate");
  EXPECT_EQ(first.at("rpi").as_int64(), 1);
  // Expectation 50 against the rank score of 1st of three (99): well ahead.
  EXPECT_EQ(first.at("pace").as_string(), "ahead");
}

TEST_F(Mandate, NoMandateOutsideTheSeasonOrWithoutACoach) {
  set_phase("regular_season");
  EXPECT_EQ(ok("mandate"), json::value(nullptr));  // no head coach at the program
  add_coach({.program = 1});
  // The coach is in place by now, so the phase alone makes the answer null.
  for (const char* phase : {"postseason_wrap", "program_investment", "development"}) {
    SCOPED_TRACE(phase);
    set_phase(phase);
    EXPECT_EQ(ok("mandate"), json::value(nullptr));
  }
  set_phase("preseason", std::nullopt);
  EXPECT_EQ(ok("mandate"), json::value(nullptr));
  // A closed save is an error with a text, not a null mandate. This comes last because the checks
  // above need the save.
  session.open.reset();
  EXPECT_EQ(run("mandate").text, "no save is open");
}

}  // namespace
}  // namespace hm::test
