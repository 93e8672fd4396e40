#include "app/offseason/offseason_steps.hpp"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "tests/app/season/league_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

class OffseasonSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    db = test::memory_save_at_version(42);
    test::build_league(*db, {});
  }

  // One game with a batting and a pitching line for each side.
  void game(std::int64_t id, std::int64_t year, std::int64_t home, std::int64_t away) {
    db->exec("INSERT INTO games (id, year, day, stage, home_id, away_id) VALUES (" +
             std::to_string(id) + ", " + std::to_string(year) + ", 1, 'regular', " +
             std::to_string(home) + ", " + std::to_string(away) + ")");
    for (const auto program : {home, away}) {
      const auto p = std::to_string(program);
      const auto player = "(SELECT MIN(id) FROM players WHERE program_id = " + p + ")";
      db->exec("INSERT INTO batting_lines (game_id, player_id, program_id, slot, position, pa, "
               "ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf) VALUES (" +
               std::to_string(id) + ", " + player + ", " + p +
               ", 1, 'C', 4, 4, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)");
      db->exec("INSERT INTO pitching_lines (game_id, player_id, program_id, seq, outs, bf, "
               "pitches, h, r, er, bb, so, hbp, hr) VALUES (" + std::to_string(id) + ", " +
               player + ", " + p + ", 1, 27, 30, 100, 5, 1, 1, 1, 5, 0, 0)");
    }
  }

  std::vector<std::int64_t> games_with_lines(const char* table) {
    std::vector<std::int64_t> ids;
    SQLite::Statement q(*db, std::string("SELECT DISTINCT game_id FROM ") + table +
                                 " ORDER BY game_id");
    while (q.executeStep()) ids.push_back(q.getColumn(0).getInt64());
    return ids;
  }

  void head_coach(std::int64_t id, std::int64_t program) {
    db->exec("INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) "
             "VALUES (" + std::to_string(id) + ", " + std::to_string(program) +
             ", 'Pat', 'Doe', 'head', 50)");
  }

  std::unique_ptr<SQLite::Database> db;
};

TEST_F(OffseasonSteps, PruningKeepsOnlyTheKeptProgramsGamesOfThatYear) {
  game(1, 2027, 1, 2);
  game(2, 2027, 3, 4);
  game(3, 2027, 5, 1);
  game(4, 2026, 3, 4);
  prune_old_box_lines(*db, 2027, 1);
  const std::vector<std::int64_t> kept{1, 3, 4};
  EXPECT_EQ(games_with_lines("batting_lines"), kept);
  EXPECT_EQ(games_with_lines("pitching_lines"), kept);

  prune_old_box_lines(*db, 2027, std::nullopt);
  EXPECT_EQ(games_with_lines("batting_lines"), std::vector<std::int64_t>{4});
  EXPECT_EQ(games_with_lines("pitching_lines"), std::vector<std::int64_t>{4});
}

TEST_F(OffseasonSteps, TheKeptProgramIsWhereTheUsersCoachWasEvaluated) {
  EXPECT_EQ(previous_user_program(*db, std::nullopt, 2027), std::nullopt);
  // No head coach: the user program itself.
  EXPECT_EQ(previous_user_program(*db, 2, 2027), 2);
  head_coach(9, 2);
  EXPECT_EQ(previous_user_program(*db, 2, 2027), 2);
  // Evaluated at program 1 in 2027, then hired by program 2.
  db->exec("INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, "
           "security, seasons, outcome) VALUES (9, 2027, 1, 0.5, 0.5, 60, 50, 1, 'kept')");
  EXPECT_EQ(previous_user_program(*db, 2, 2027), 1);
  EXPECT_EQ(previous_user_program(*db, 2, 2028), 2);
}

TEST_F(OffseasonSteps, SeniorsAndOlderDepartAndNobodyElse) {
  db->exec("UPDATE players SET hs_class = 2026 WHERE id % 3 = 0");
  db->exec("UPDATE players SET hs_class = 2025 WHERE id % 3 = 1");
  db->exec("UPDATE players SET hs_class = 2027, status = 'recruit' WHERE id = 2");
  const auto count = [&](const char* where) {
    return db->execAndGet(std::string("SELECT COUNT(*) FROM players WHERE ") + where).getInt64();
  };
  const auto old_rostered = count("status = 'rostered' AND hs_class <= 2026");
  const auto young = count("status = 'rostered' AND hs_class > 2026");
  depart_seniors(*db, 2030);
  EXPECT_EQ(count("status = 'departed'"), old_rostered);
  EXPECT_EQ(count("status = 'rostered'"), young);
  EXPECT_EQ(count("status = 'recruit'"), 1);
}

}  // namespace
}  // namespace hm::app
