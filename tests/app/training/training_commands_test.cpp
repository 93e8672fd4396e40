/*
 * Drives the "train" and "training" commands as a client would, with JSON arguments, and checks
 * the replies and what reaches the database. The fixture gives program 1 a hitter, a pitcher and
 * three picks, and the tests spend those picks or damage the save to provoke a refusal. Expected
 * gains are worked out again with the engine's own functions and the same seed, so they don't
 * depend on fixed numbers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/development/training_pick.hpp"
#include "engine/rng.hpp"
#include "tests/app/offseason/offseason_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct Training : test::OffseasonFixture {
  std::int64_t hitter = 0;
  std::int64_t pitcher = 0;

  void SetUp() override {
    OffseasonFixture::SetUp();
    hitter = add_player(1, "SS", 500);
    pitcher = add_player(1, "SP", 640);
    // The staff rating divides by four places even with a single coach: 50 / 4 = 12.5.
    add_coach(1, 50, "head");  // 3 picks, staff rating 20 (12.5 raised to 20)
  }

  std::string train(std::int64_t player, int rating) {
    return run("train", R"({"playerId":)" + std::to_string(player) + R"(,"rating":)" + std::to_string(rating) + "}").text;
  }
};

// A fresh save for each case of a table.
struct FreshTraining : Training {
  // gtest leaves TestBody pure virtual, so this empty body is what lets a test create the fixture
  // as a plain object.
  void TestBody() override {}
};

// The first case pairs the wrong phase with an unknown player and expects the message about the
// phase, which fixes the order of those two checks.
TEST_F(Training, RefusalsInTheirOrder) {
  struct Case {
    const char* name;
    std::function<void(Training&)> setup;
    std::int64_t player;  // 0: the fixture's hitter
    int rating;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"out of the preseason, before the player", [](Training& t) { t.set_phase("regular_season"); }, 999, 0,
       "training picks are made in the preseason"},
      {"no program", [](Training& t) { t.db->exec("UPDATE game SET user_program_id = NULL"); }, 0, 0,
       "choose a program first"},
      {"unknown player", [](Training&) {}, 999, 0, "that player isn't on your roster"},
      {"another program's player", [](Training& t) { t.db->exec("UPDATE players SET program_id = 2"); }, 0, 0,
       "that player isn't on your roster"},
      {"departed", [](Training& t) { t.db->exec("UPDATE players SET status = 'departed'"); }, 0, 0,
       "that player isn't on your roster"},
      {"damaged position", [](Training& t) { t.db->exec("UPDATE players SET position = 'XX'"); }, 0, 0,
       "save file is damaged: unknown position: XX"},
      {"hitter index 8", [](Training&) {}, 0, 8, "no such rating"},
      {"already trained", [](Training& t) { t.train(t.hitter, 2); }, 0, 2,
       "that rating has already been trained this preseason"},
      {"no picks left", [](Training& t) {
         // Uses up all three picks. The call under test then asks for rating 3, which is still
         // untrained, so the empty allowance is the reason for the refusal.
         t.train(t.hitter, 0);
         t.train(t.hitter, 1);
         t.train(t.pitcher, 1);
       }, 0, 3,
       "no training picks left"},
  };
  for (const Case& c : cases) {
    FreshTraining t;
    // gtest calls SetUp only on the fixture of the running test, so here it is called by hand,
    // before the case changes the save.
    t.SetUp();
    c.setup(t);
    // The hitter's id is known only after SetUp, hence the 0 in the table.
    EXPECT_EQ(t.train(c.player ? c.player : t.hitter, c.rating), c.error) << c.name;
  }
  // A pitcher has five ratings, 0 to 4, so 5 is already out of range for him while a hitter could
  // train it.
  EXPECT_EQ(train(pitcher, 5), "no such rating");
}

TEST_F(Training, APickRaisesTheRatingBySeededGainAndRecordsIt) {
  const json::value gain = ok("train", R"({"playerId":)" + std::to_string(hitter) + R"(,"rating":4})");
  // No budget and no facilities: staff 20 and money 20 give 0.8, the missing indoor 0.84.
  engine::Rng rng(engine::seed_hash(7, engine::tags::training_gain, kYear, hitter, 4));
  const double roll = engine::growth_roll(engine::kGrowthTuning, rng);
  const std::int32_t expected = engine::trained_rating(500, engine::Grade::BPlus, 0.8 * 0.84, roll, engine::kGrowthTuning);
  EXPECT_EQ(scalar("SELECT c_glove FROM players WHERE id = " + std::to_string(hitter)), expected);
  // Ratings are stored in tenths but gains are reported in whole points: the starting 500 is 50
  // points.
  EXPECT_EQ(gain.as_int64(), engine::tenths_to_points(expected) - 50);
  EXPECT_EQ(scalar("SELECT gain FROM training WHERE rating = 'C Glove' AND year = 2027"), gain.as_int64());
  EXPECT_EQ(scalar("SELECT contact FROM players WHERE id = " + std::to_string(hitter)), 500);
}

TEST_F(Training, ARatingAndItsTrainingRowAreWrittenTogether) {
  // The trigger makes the insert into training fail. Stamina can only still be 640 afterwards if
  // the rating change doesn't outlive the failed insert.
  db->exec("CREATE TRIGGER refuse BEFORE INSERT ON training BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_EQ(train(pitcher, 0).rfind("database error: ", 0), 0u);
  EXPECT_EQ(scalar("SELECT stamina FROM players WHERE id = " + std::to_string(pitcher)), 640);
}

TEST_F(Training, TheListShowsThisYearsPicksAgainstTheAllowance) {
  EXPECT_EQ(json::serialize(ok("training")), R"({"used":0,"max":3,"picks":[]})");
  train(pitcher, 4);
  train(hitter, 7);
  train(hitter, 4);
  // A pick from an earlier year must not count towards used or appear in the list.
  db->exec("INSERT INTO training (player_id, year, rating, gain) VALUES (1, 2026, 'Eye', 3)");
  add_coach(2, 99);  // another program's coach changes nothing
  // Unlike "train", the list still answers outside the preseason.
  set_phase("regular_season");
  const json::object view = ok("training").as_object();
  EXPECT_EQ(view.at("used"), 3);
  EXPECT_EQ(view.at("max"), 3);
  std::vector<std::string> order;
  for (const json::value& p : view.at("picks").as_array()) {
    order.push_back(std::to_string(p.at("player_id").as_int64()) + " " + std::string(p.at("rating").as_string()));
  }
  // Sorted by player first, though the pitcher was trained first. Within a player the order isn't
  // that of the rating index, as Arm is 7 and C Glove is 4.
  EXPECT_EQ(order, (std::vector<std::string>{"1 Arm", "1 C Glove", "2 IQ"}));

  // A coach lost during the preseason can leave more picks used than allowed.
  db->exec("DELETE FROM coaches");
  EXPECT_EQ(ok("training").at("max"), 0);
  db->exec("UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(refused("training"), "choose a program first");
}

}  // namespace
}  // namespace hm::app
