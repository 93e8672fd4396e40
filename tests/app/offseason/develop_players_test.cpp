#include <gtest/gtest.h>

#include "app/lib/app_error.hpp"
#include "app/offseason/offseason_steps.hpp"
#include "app/season/phase_change.hpp"
#include "engine/development/growth.hpp"
#include "engine/rng.hpp"
#include "tests/app/offseason/offseason_fixture.hpp"

namespace hm::app {
namespace {

struct Develop : test::OffseasonFixture {
  std::int64_t regular = 0, idle = 0, signee = 0, gone = 0, other = 0, bench = 0;

  void SetUp() override {
    OffseasonFixture::SetUp();
    set_phase("development");
    add_coach(1, 60, "head");
    add_coach(1, 60);
    regular = add_player(1, "SS", 500, "Reg");
    idle = add_player(1, "SP", 500, "Idle");
    signee = add_player(1, "C", 500, "New", "Sam", kYear);
    gone = add_player(1, "LF", 500, "Gone", "Sam", kYear - 2, "departed");
    other = add_player(2, "CF", 500, "Other");
    bench = add_player(1, "1B", 500, "Bench");
    const std::int64_t game = add_game(kYear);
    const std::int64_t old_game = add_game(kYear - 1);
    insert_row("batting_lines", {{"game_id", game}, {"player_id", regular}, {"program_id", std::int64_t{1}}, {"pa", std::int64_t{95}}});
    insert_row("batting_lines", {{"game_id", game}, {"player_id", bench}, {"program_id", std::int64_t{1}}, {"pa", std::int64_t{5}}});
    insert_row("batting_lines", {{"game_id", old_game}, {"player_id", idle}, {"program_id", std::int64_t{1}}, {"pa", std::int64_t{50}}});
    // Last offseason's after text plus this preseason's pick is where he stands now.
    db->exec("INSERT INTO development (player_id, year, ovr_before, ovr_after, ratings_before, ratings_after) "
             "VALUES (" + std::to_string(regular) + ", 2026, 45, 50, '', '50,48,50,50,50,50,50,50')");
    db->exec("INSERT INTO training (player_id, year, rating, gain) VALUES (" + std::to_string(regular) + ", 2027, 'Power', 2)");
    db->exec("INSERT INTO growth_factors VALUES (" + std::to_string(other) + ", 2026, 50, 0, 2, 0.1, 1.0, 0.0)");
  }

  std::string text(const std::string& sql) {
    SQLite::Statement q(*db, sql);
    EXPECT_TRUE(q.executeStep()) << sql;
    return q.getColumn(0).getString();
  }
};

TEST_F(Develop, EveryReturningPlayerGrowsOnceAndIsRecorded) {
  develop_players(*db, game_row());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM development WHERE year = 2027"), 4);
  for (std::int64_t left_out : {signee, gone}) {
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM development WHERE player_id = " + std::to_string(left_out)), 0);
    EXPECT_EQ(scalar("SELECT contact FROM players WHERE id = " + std::to_string(left_out)), 500);
  }
  EXPECT_EQ(text("SELECT ratings_before FROM development WHERE year = 2027 AND player_id = " + std::to_string(regular)), "");
  EXPECT_EQ(text("SELECT ratings_before FROM development WHERE player_id = " + std::to_string(idle)), "50,50,50,50,50");

  // The stored after text and overall are the new ratings; nothing went down.
  SQLite::Statement q(*db,
                      "SELECT d.ratings_after, d.ovr_before, d.ovr_after, p.contact, p.power, p.stamina FROM development d "
                      "JOIN players p ON p.id = d.player_id WHERE d.player_id = ?1 AND d.year = 2027");
  q.bind(1, idle);
  ASSERT_TRUE(q.executeStep());
  EXPECT_EQ(q.getColumn(0).getString().substr(0, 3), std::to_string((q.getColumn(5).getInt() + 5) / 10) + ",");
  EXPECT_EQ(q.getColumn(1).getInt(), 50);
  EXPECT_GE(q.getColumn(2).getInt(), 50);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE contact < 500 OR stamina < 500"), 0);
}

TEST_F(Develop, GrowthFactorsHoldOnlyTheUsersPlayersOfThisRun) {
  develop_players(*db, game_row());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM growth_factors"), 3);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM growth_factors WHERE player_id = " + std::to_string(other)), 0);
  SQLite::Statement q(*db, "SELECT staff, budget, facility, share, roll FROM growth_factors WHERE player_id = ?1");
  q.bind(1, regular);
  ASSERT_TRUE(q.executeStep());
  EXPECT_EQ(q.getColumn(0).getInt(), 30);  // (60 + 60) / 4
  EXPECT_EQ(q.getColumn(1).getInt64(), 0);
  EXPECT_EQ(q.getColumn(2).getInt(), 0);
  EXPECT_DOUBLE_EQ(q.getColumn(3).getDouble(), 0.95);
  EXPECT_GE(q.getColumn(4).getDouble(), 0.5);
  // Last season's lines do not count.
  EXPECT_EQ(text("SELECT share FROM growth_factors WHERE player_id = " + std::to_string(idle)), "0.0");
}

TEST_F(Develop, GrowthIsSeededByYearAndPlayer) {
  // The other program has no coach: multiplier 1.0, and no playing time: 0.9.
  engine::Ratings tenths;
  for (int i = 0; i < 8; ++i) tenths.push_back(500);
  engine::Rng rng(engine::splitmix64(engine::seed_hash(7, engine::tags::development, kYear) ^ static_cast<std::uint64_t>(other)));
  engine::develop_player(tenths, engine::Position::CF, engine::Grade::BPlus, 0.9, engine::kGrowthTuning, rng);

  develop_players(*db, game_row());
  SQLite::Statement q(*db, "SELECT contact, power, eye, speed, c_glove, if_glove, of_glove, arm FROM players WHERE id = ?1");
  q.bind(1, other);
  ASSERT_TRUE(q.executeStep());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(q.getColumn(i).getInt(), tenths[static_cast<std::size_t>(i)]) << i;
}

TEST_F(Develop, EnteringDevelopmentGrowsThePlayersAndResetsRecruiting) {
  set_phase("class_rankings");
  db->exec("UPDATE game SET recruiting_week = 5, signing_wave = 2");
  advance_phase(*db);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM development WHERE year = 2027"), 4);
  EXPECT_EQ(scalar("SELECT recruiting_week + signing_wave FROM game"), 0);
}

TEST_F(Develop, DamagedTextsEndTheStep) {
  db->exec("UPDATE players SET potential = 'Z' WHERE id = " + std::to_string(bench));
  try {
    develop_players(*db, game_row());
    FAIL() << "developed a player without a grade";
  } catch (const AppError& e) {
    EXPECT_EQ(e.text(), "save file is damaged: unknown grade: Z");
  }
}

}  // namespace
}  // namespace hm::app
