/*
 * Checks the development_report query and the breakdown of a single player's growth. The report is
 * asked for as JSON before the year's growth, after develop_players has run, and with odd rows put
 * in by hand. It gives a program part and player factors for the user's program only, and leaves
 * values it cannot read empty instead of failing. The last test calls grade_development directly
 * with chosen factors, without a save.
 */
#include "app/offseason/development_report.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "app/offseason/offseason_steps.hpp"
#include "engine/ratings.hpp"
#include "tests/app/offseason/offseason_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct Report : test::OffseasonFixture {
  std::int64_t hitter = 0, pitcher = 0;

  void SetUp() override {
    OffseasonFixture::SetUp();
    add_coach(1, 80);
    hitter = add_player(1, "2B", 500, "Hit");
    pitcher = add_player(1, "RP", 500, "Arm");
    add_player(2, "C", 500, "Far");
    // The literal 1 in both rows is hitter's id, so he has to stay the first player added. His eye
    // of 48 plus the pick's 2 gives 50, which matches his 500 tenths.
    db->exec("INSERT INTO development (player_id, year, ovr_before, ovr_after, ratings_before, ratings_after) "
             "VALUES (1, 2026, 45, 50, '', '50,50,48,50,50,50,50,50')");
    db->exec("INSERT INTO training (player_id, year, rating, gain) VALUES (1, 2027, 'Eye', 2)");
  }

  json::object report(std::int64_t program) {
    return ok("development_report", R"({"programId":)" + std::to_string(program) + "}").as_object();
  }
};

TEST_F(Report, NothingBeforeTheYearsGrowth) {
  // The 2026 row stored by the fixture does not count, as the report wants growth of the current
  // year.
  EXPECT_EQ(json::serialize(report(1)), R"({"players":[],"program":null})");
}

TEST_F(Report, TheUsersPlayersWithTheirBreakdown) {
  develop_players(*db, game_row());
  const json::object r = report(1);
  const json::object& program = r.at("program").as_object();
  // One coach rated 80 gives 80 / 4 = 20.
  EXPECT_EQ(program.at("staff_rating"), 20);
  EXPECT_EQ(program.at("budget"), 0);
  for (const char* kind : {"indoor", "dev_center"}) {
    EXPECT_EQ(program.at(kind).at("level"), 0);
    EXPECT_EQ(program.at(kind).at("multiplier").as_double(), 0.84);
  }

  const json::array& players = r.at("players").as_array();
  ASSERT_EQ(players.size(), 2u);
  for (const json::value& v : players) {
    const json::object& p = v.as_object();
    const bool pitcher_row = p.at("position") == "RP";
    EXPECT_EQ(p.at("expected").as_double(), 4.5);  // B+
    const json::array& ratings = p.at("ratings").as_array();
    ASSERT_EQ(ratings.size(), pitcher_row ? 5u : 8u);
    // The realised change of the weighted overall is the breakdown's gain.
    const auto weights = engine::rating_weights(pitcher_row ? engine::Position::RP : engine::Position::B2);
    SQLite::Statement q(*db, pitcher_row ? "SELECT stamina, fastball, offspeed, control, iq FROM players WHERE id = ?1"
                                         : "SELECT contact, power, eye, speed, c_glove, if_glove, of_glove, arm "
                                           "FROM players WHERE id = ?1");
    q.bind(1, p.at("player_id").as_int64());
    ASSERT_TRUE(q.executeStep());
    std::int64_t weighted = 0;
    // Changes are in tenths and weights in hundredths, so 1000 makes one overall point: a rating
    // up 20 tenths with a weight of 25 would add 500, or 0.5 points.
    for (int i = 0; i < q.getColumnCount(); ++i) weighted += (q.getColumn(i).getInt() - 500) * weights[static_cast<std::size_t>(i)];
    const json::object& f = p.at("factors").as_object();
    EXPECT_NEAR(f.at("gain").as_double(), static_cast<double>(weighted) / 1000.0, 1e-9);
    EXPECT_EQ(f.at("points").as_object().at("grade").as_double(), 4.5);
    // No box lines were stored, so the share is 0, which gives 0.9.
    EXPECT_EQ(f.at("play").as_double(), 0.9);
    EXPECT_EQ(f.at("facility").as_double(), 0.84);
    EXPECT_EQ(f.at("facility_level"), 0);
    if (!pitcher_row) {
      // The before list is rebuilt from last year's after text and this year's pick.
      EXPECT_EQ(ratings[2].at("name"), "eye");
      EXPECT_EQ(ratings[2].at("before"), 50);
      EXPECT_EQ(ratings[0].at("before"), 50);
    }
  }
  // Another program's players show their growth without a breakdown.
  const json::object other = report(2);
  EXPECT_TRUE(other.at("program").is_null());
  ASSERT_EQ(other.at("players").as_array().size(), 1u);
  EXPECT_TRUE(other.at("players").as_array()[0].at("factors").is_null());
}

TEST_F(Report, UnreadableTextsShowNothingRatherThanFail) {
  db->exec("INSERT INTO players (program_id, status, first_name, last_name, position, bats, throws, hs_class, "
           "hometown, home_state, home_lat, home_lon, potential) VALUES (1, 'rostered', 'Odd', 'One', 'P', 'R', 'R', "
           "2025, 'Waco', 'TX', 0, 0, 'Q')");
  const std::int64_t odd = db->getLastInsertRowid();
  db->exec("INSERT INTO development VALUES (" + std::to_string(odd) + ", 2027, 40, 44, '', '1,2,3,4,5,6,7,8')");
  db->exec("INSERT INTO growth_factors VALUES (" + std::to_string(odd) + ", 2027, 50, 0, 2, 0.1, 1.0, 0.0)");
  const json::object r = report(1);
  const json::object& p = r.at("players").as_array().at(0).as_object();
  // An unknown position falls back to DH and an unknown grade to an expected growth of 0. The
  // stored overall still comes through, but a growth_factors row alone is not enough for his
  // factors.
  EXPECT_EQ(p.at("position"), "DH");
  EXPECT_EQ(p.at("expected").as_double(), 0.0);
  EXPECT_TRUE(p.at("ratings").as_array().empty());  // no before list
  EXPECT_TRUE(p.at("factors").is_null());           // no grade
  EXPECT_EQ(p.at("ovr_after"), 44);
  EXPECT_FALSE(r.at("program").is_null());
  // Called without a programId, the query is refused; rfind at position 0 tests how the message
  // starts.
  EXPECT_EQ(refused("development_report").rfind("invalid args `programId`", 0), 0u);
}

TEST(GradeDevelopment, FactorsByFacilityShareAndMoney) {
  struct Case {
    std::int64_t facility;
    double share;
    double facility_factor, play;
  };
  // Levels 0, 2 and 5 give 0.84, 1.0 and 1.24, that is 0.08 a level, and level 7 gets no more than
  // 5. The play factor likewise goes from 0.9 to 1.1 and is no higher at a share of 0.5 than at
  // 0.12.
  for (const Case& c : {Case{0, 0.0, 0.84, 0.9}, {2, 0.06, 1.0, 1.0}, {5, 0.12, 1.24, 1.1}, {7, 0.5, 1.24, 1.1}}) {
    GrowthFactorRow f;
    // Staff and money ratings of 50 are neutral, with factor 1.0 and no points, so the gain varies
    // only with facility and share between the cases.
    f.staff = 50;
    f.budget = 175'000;  // money rating 50
    f.facility = c.facility;
    f.share = c.share;
    f.roll = 1.2;
    f.ceiling = -0.25;
    const DevelopmentBreakdown b = grade_development(f, engine::Grade::C);
    EXPECT_DOUBLE_EQ(b.facility_factor, c.facility_factor) << c.facility;
    EXPECT_DOUBLE_EQ(b.play_factor, c.play) << c.share;
    EXPECT_EQ(b.staff_factor, 1.0);
    EXPECT_EQ(b.budget_factor, 1.0);
    EXPECT_EQ(b.staff, 0.0);
    EXPECT_EQ(b.budget, 0.0);
    // The gain is the growth rule's expected gain plus the ceiling.
    EXPECT_NEAR(b.gain, 2.5 * c.facility_factor * c.play * 1.2 - 0.25, 1e-12);
  }
}

}  // namespace
}  // namespace hm::app
