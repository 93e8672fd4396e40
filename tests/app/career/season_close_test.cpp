// The season close's grading of head coaches, the user's offers and the coach awards, on a
// six-program league whose numbers are worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "app/career/career_steps.hpp"
#include "app/career/job_market.hpp"
#include "app/season_state/class_points_ranking.hpp"
#include "app/save/game_row.hpp"
#include "engine/career/coach_evaluation.hpp"
#include "engine/rng.hpp"
#include "tests/app/career/career_fixture.hpp"

namespace hm::test {
namespace {

struct SeasonClose : CareerFixture {
  std::int64_t user = 0, a = 0, c = 0, d = 0, e = 0, f = 0;

  void SetUp() override {
    CareerFixture::SetUp();
    db->exec("INSERT INTO conferences (id, name, abbrev) VALUES (2, 'Second Conference', 'SC')");
    add_program(2, "Bravo", 1, 70);
    add_program(3, "Charlie", 2, 30);
    add_program(4, "Delta", 2, 40);
    add_program(5, "Echo", 2, 20);
    add_program(6, "Foxtrot", 1, 60);
    set_phase("postseason_wrap");
    user = add_coach({.program = 1, .hired_year = kYear, .points = 2, .debut = 1900});
    a = add_coach({.program = 2, .hired_year = 2020, .hire_prestige = 60, .debut = kYear, .original = true});
    c = add_coach({.program = 3, .hired_year = 2022, .hire_prestige = 30});
    d = add_coach({.program = 4, .hired_year = kYear - 1, .hire_prestige = 40, .debut = kYear - 1});
    e = add_coach({.program = 5, .hired_year = 2015, .hire_prestige = 20, .debut = 1900});
    f = add_coach({.program = 6, .hired_year = 2015});  // his program has no season: not graded
    add_season(1, kYear, 30, 25, 3, "none", 50);
    add_season(2, kYear, 50, 10, 1, "champion", 70);
    add_season(3, kYear, 20, 30, 5, "none", 30);
    add_season(4, kYear, 25, 30, 4, "none", 40);
    add_season(5, kYear, 0, 0, 6, "none", 20);
    for (std::int64_t p : {2, 3}) {
      db->exec("INSERT INTO preseason_rankings (year, program_id, rank, power, lineup, defense, rotation, bullpen) "
               "VALUES (2027, " + std::to_string(p) + ", 1, 0, 0, 0, 0, 0)");
    }
    // A's earlier grades there, newest first 2 and 4.
    add_evaluation(a, 2026, 2, 2.0);
    add_evaluation(a, 2025, 2, 4.0);
    add_season(2, 2026, 40, 20, 2);
    add_season(2, 2025, 40, 20, 2);
    // Last year's class: program 2 signed the nation's best recruit.
    const std::int64_t recruit = add_player(2, "SS", 500, "Star", "Sam", kYear - 1, "rostered");
    db->exec("UPDATE players SET national_rank = 1 WHERE id = " + std::to_string(recruit));
    db->exec("INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES (" + std::to_string(recruit) +
             ", 2, 2026, 1)");
  }

  // The retirement draw of a coach, from the evaluation's own seeding.
  static bool retires(std::int64_t coach, double chance) {
    engine::Rng rng(engine::seed_hash(std::uint64_t{7}, std::uint64_t{0x4e714e00}, std::int64_t{kYear}, coach));
    return chance > rng.uniform();
  }

  void evaluate() { app::evaluate_head_coaches(*db, app::load_game_row(*db)); }

  double real(const std::string& sql) {
    SQLite::Statement st(*db, sql);
    EXPECT_TRUE(st.executeStep()) << sql;
    return st.getColumn(0).getDouble();
  }
  std::string eval(std::int64_t coach, const std::string& column) {
    return "SELECT " + column + " FROM evaluations WHERE year = 2027 AND coach_id = " + std::to_string(coach);
  }
};

TEST_F(SeasonClose, EveryHeadCoachIsGradedAndTheFiredAndRetiredLeave) {
  evaluate();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM evaluations WHERE year = 2027"), 5);
  EXPECT_EQ(scalar(eval(f, "COUNT(*)")), 0);

  // A: expectation the mean of max(65, 70) and 99 for the poll's first; a title season scores 99;
  // class rank 1 where his prestige called for 1 counts 0; security 10 + (58 + 6 + 8) / 10 x 2.5 + 50.
  EXPECT_DOUBLE_EQ(real(eval(a, "expectation")), 84.5);
  EXPECT_DOUBLE_EQ(real(eval(a, "score")), 99.0);
  EXPECT_DOUBLE_EQ(real(eval(a, "recruiting")), 0.0);
  EXPECT_EQ(scalar(eval(a, "class_rank * 10 + expected_class_rank")), 11);
  EXPECT_DOUBLE_EQ(real(eval(a, "grade")), 14.5);
  EXPECT_EQ(scalar(eval(a, "security")), 78);
  EXPECT_EQ(scalar(eval(a, "seasons")), 8);
  EXPECT_EQ(scalar(eval(a, "points")), 0);

  // The user's first season: third of six, no recruiting part, security 50 + grade, points
  // round(grade / 2 + 7.5) added to the two he had.
  const double score = 15.0 + 75.0 * std::pow(0.6, 1.8);
  EXPECT_NEAR(real(eval(user, "score")), score, 1e-12);
  EXPECT_EQ(scalar(eval(user, "recruiting IS NULL AND class_rank IS NULL AND expected_class_rank IS NULL")), 1);
  EXPECT_EQ(scalar(eval(user, "security")), 45);
  EXPECT_EQ(text(eval(user, "outcome")), "kept");
  EXPECT_EQ(scalar(eval(user, "points")), 5);
  EXPECT_EQ(scalar("SELECT points FROM coaches WHERE id = " + std::to_string(user)), 7);

  // C: class rank 3 where prestige called for 4 gives +4 log2(4/3); security 6 in his sixth season.
  EXPECT_NEAR(real(eval(c, "recruiting")), 4.0 * std::log2(4.0 / 3.0), 1e-12);
  EXPECT_EQ(scalar(eval(c, "security")), 6);
  EXPECT_EQ(text(eval(c, "outcome")), "fired");
  EXPECT_EQ(scalar("SELECT program_id IS NULL AND role = 'assistant' AND hired_year IS NULL AND hire_prestige IS "
                   "NULL AND retired = 0 FROM coaches WHERE id = " + std::to_string(c)),
            1);
  // D: in his second season he cannot be fired yet; E retires for certain after 118 years.
  EXPECT_EQ(scalar(eval(d, "security")), 38);
  EXPECT_EQ(text(eval(d, "outcome")), retires(d, 0.01) ? "retired" : "kept");
  EXPECT_EQ(text(eval(a, "outcome")), retires(a, 0.04) ? "retired" : "kept");
  EXPECT_EQ(text(eval(e, "outcome")), "retired");
  EXPECT_EQ(scalar("SELECT program_id IS NULL AND role = 'head' AND retired = 1 FROM coaches WHERE id = " +
                   std::to_string(e)),
            1);

  // Reputation 44.9 reaches jobs up to prestige 49.9: Charlie and Echo, by prestige.
  std::vector<std::int64_t> want = {3};
  if (retires(d, 0.01)) want.push_back(4);
  want.push_back(5);
  std::sort(want.begin(), want.end(), [&](std::int64_t x, std::int64_t y) {
    return scalar("SELECT prestige FROM programs WHERE id = " + std::to_string(x)) >
           scalar("SELECT prestige FROM programs WHERE id = " + std::to_string(y));
  });
  SQLite::Statement offers(*db, "SELECT program_id, status FROM job_offers WHERE year = 2027");
  std::vector<std::int64_t> got;
  while (offers.executeStep()) {
    got.push_back(offers.getColumn(0).getInt64());
    EXPECT_EQ(offers.getColumn(1).getString(), "open");
  }
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

TEST_F(SeasonClose, TheUsersFiringDependsOnTheRuleAndOnAJobToGoTo) {
  // Three seasons at a bad program with poor grades behind him.
  db->exec("UPDATE coaches SET hired_year = 2025 WHERE id = " + std::to_string(user));
  add_evaluation(user, 2026, 1, -30.0, 10);
  add_evaluation(user, 2025, 1, -30.0, 10);
  add_season(1, 2026, 10, 40, 6);
  add_season(1, 2025, 10, 40, 6);
  db->exec("UPDATE seasons SET rpi_rank = 6 WHERE program_id = 1 AND year = 2027");
  db->exec("UPDATE programs SET prestige = 99 WHERE id IN (3, 5)");  // beyond his reputation
  db->exec("UPDATE programs SET prestige = 98 WHERE id = 4");

  const struct {
    const char* rules;
    bool vacancies;
    const char* outcome;
  } cases[] = {
      {"{\"coach_firing\":true}", true, "fired"},
      {"{\"coach_firing\":false}", true, "kept"},
      {"{\"coach_firing\":true}", false, "kept"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.rules << (k.vacancies ? " with" : " without") << " vacancies");
    SQLite::Transaction tx(*db);
    db->exec(std::string("UPDATE game SET rules = '") + k.rules + "'");
    if (!k.vacancies) {
      db->exec("UPDATE seasons SET rpi_rank = 1, finish = 'champion' WHERE year = 2027 AND program_id != 1");
      db->exec("UPDATE coaches SET debut = 2027, original = 0 WHERE id != " + std::to_string(user));
      db->exec("DELETE FROM preseason_rankings");
    }
    evaluate();
    EXPECT_EQ(text(eval(user, "outcome")), k.outcome);
    const std::int64_t vacant = scalar(
        "SELECT COUNT(*) FROM programs p WHERE NOT EXISTS (SELECT 1 FROM coaches c WHERE c.program_id = p.id AND "
        "c.role = 'head')");
    if (std::string(k.outcome) == "fired") {
      // None is within reach: the three least prestigious vacancies, lowest first.
      SQLite::Statement offers(*db, "SELECT o.program_id FROM job_offers o JOIN programs p ON p.id = o.program_id "
                                    "ORDER BY p.prestige, o.program_id");
      std::int64_t n = 0;
      while (offers.executeStep()) ++n;
      EXPECT_EQ(n, std::min<std::int64_t>(vacant, 3));
    } else if (!k.vacancies) {
      EXPECT_EQ(vacant, 0);
      EXPECT_EQ(scalar("SELECT COUNT(*) FROM job_offers"), 0);
    }
    // Never moved by the close itself.
    EXPECT_EQ(scalar("SELECT program_id FROM coaches WHERE id = " + std::to_string(user)), 1);
  }
}

TEST_F(SeasonClose, JobOffersReachTheReputationOrTheLowestJobsForAFiredCoach) {
  db->exec("DELETE FROM evaluations");
  db->exec("DELETE FROM coaches WHERE id != " + std::to_string(user));
  add_evaluation(user, 2026, 1, 0, 50, "kept", 80);
  add_evaluation(user, 2025, 1, 0, 50, "kept", 60);
  // Reputation (5 x 80 + 4 x 60) / 9 = 71.1: up to prestige 76.1.
  db->exec("UPDATE programs SET prestige = CASE id WHEN 2 THEN 76 WHEN 3 THEN 77 WHEN 4 THEN 10 WHEN 5 THEN 76 "
           "ELSE 5 END WHERE id != 1");
  EXPECT_NEAR(app::coach_reputation(*db, user), 640.0 / 9.0, 1e-12);
  const app::GameRow row = app::load_game_row(*db);
  app::make_job_offers(*db, row, 1, false);
  SQLite::Statement offers(*db, "SELECT program_id FROM job_offers ORDER BY program_id");
  std::vector<std::int64_t> got;
  while (offers.executeStep()) got.push_back(offers.getColumn(0).getInt64());
  EXPECT_EQ(got, (std::vector<std::int64_t>{2, 4, 5, 6}));

  db->exec("DELETE FROM job_offers");
  db->exec("UPDATE programs SET prestige = 90 WHERE id != 1");
  db->exec("UPDATE programs SET prestige = 91 WHERE id = 2");
  app::make_job_offers(*db, row, 1, false);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM job_offers"), 0);
  app::make_job_offers(*db, row, 1, true);
  SQLite::Statement fired(*db, "SELECT program_id FROM job_offers ORDER BY program_id");
  got.clear();
  while (fired.executeStep()) got.push_back(fired.getColumn(0).getInt64());
  EXPECT_EQ(got, (std::vector<std::int64_t>{4, 5, 6}));  // the last three of the order
}

TEST_F(SeasonClose, CoachAwardsRankTheMarginOverTheExpectation) {
  evaluate();
  app::choose_coach_awards(*db, kYear);
  SQLite::Statement rows(*db,
                         "SELECT COALESCE(conference_id, 0), rank, coach_id, program_id FROM coach_awards WHERE year = "
                         "2027 ORDER BY COALESCE(conference_id, 0), rank");
  std::vector<std::array<std::int64_t, 4>> got;
  while (rows.executeStep()) {
    got.push_back({rows.getColumn(0).getInt64(), rows.getColumn(1).getInt64(), rows.getColumn(2).getInt64(),
                   rows.getColumn(3).getInt64()});
  }
  // Margins: A 14.5, the user -5.1, D -10.6, C -45.4; Echo played no game.
  const std::vector<std::array<std::int64_t, 4>> want = {
      {0, 1, a, 2}, {0, 2, user, 1}, {0, 3, d, 4}, {0, 4, c, 3}, {1, 1, a, 2}, {1, 2, user, 1}, {2, 1, d, 4}, {2, 2, c, 3}};
  EXPECT_EQ(got, want);
  // A second run replaces the year.
  app::choose_coach_awards(*db, kYear);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM coach_awards"), 8);
}

TEST_F(SeasonClose, EqualMarginsGoToTheHigherScoreThenTheLowerId) {
  db->exec("DELETE FROM evaluations");
  add_evaluation(c, kYear, 3, 0, 50, "kept", 60.0, 50.5);  // margin 9.5, score 60
  add_evaluation(d, kYear, 4, 0, 50, "kept", 70.0, 60.5);  // margin 9.5, score 70
  add_evaluation(a, kYear, 2, 0, 50, "kept", 60.0, 50.5);  // as C, lower id
  add_evaluation(user, kYear, 1, 0, 50, "kept", 40.0, 37.0);
  app::choose_coach_awards(*db, kYear);
  SQLite::Statement national(*db, "SELECT coach_id FROM coach_awards WHERE conference_id IS NULL ORDER BY rank");
  std::vector<std::int64_t> got;
  while (national.executeStep()) got.push_back(national.getColumn(0).getInt64());
  EXPECT_EQ(got, (std::vector<std::int64_t>{d, a, c, user}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM coach_awards WHERE conference_id = 2"), 2);
}

TEST_F(SeasonClose, ClassRanksWeighEachRecruitByHisNationalRank) {
  EXPECT_EQ(app::rank_recruiting_classes(*db, 2025), std::nullopt);
  auto commit = [&](std::int64_t program, std::int64_t rank) {
    const std::int64_t r = add_player(program, "SS", 500, "R", "S", 2025, "rostered");
    db->exec("UPDATE players SET national_rank = " + std::to_string(rank) + " WHERE id = " + std::to_string(r));
    db->exec("INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES (" + std::to_string(r) + ", " +
             std::to_string(program) + ", 2025, 1)");
  };
  // Two recruits ranked 300th (2 x 100 x 0.997^299 = 81.5) fall short of one ranked 1st;
  // a rank below 1 counts as 1, and the programs without a recruit follow by id.
  commit(4, 300);
  commit(4, 300);
  commit(6, 1);
  commit(3, 0);
  const auto ranks = app::rank_recruiting_classes(*db, 2025);
  ASSERT_TRUE(ranks.has_value());
  EXPECT_EQ(*ranks, (app::ClassRanks{{3, 1}, {6, 2}, {4, 3}, {1, 4}, {2, 5}, {5, 6}}));
}

}  // namespace
}  // namespace hm::test
