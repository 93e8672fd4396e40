#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/offseason/offseason_steps.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

// Box lines of 2027 (1 v 2, 3 v 4, 1 v 3) and of 2026 (3 v 4), one batting and one
// pitching line per side and game.
class BoxLinePruning : public ::testing::Test {
 protected:
  void SetUp() override {
    db = test::stats_save(2028);
    for (std::int64_t p = 1; p <= 4; ++p) test::add_player(*db, p, p, "SS");
    const std::pair<std::int64_t, std::int64_t> games[] = {{1, 2}, {3, 4}, {1, 3}};
    for (const auto& [home, away] : games) lines(test::add_game(*db, 2027, home, away), home, away);
    lines(test::add_game(*db, 2026, 3, 4), 3, 4);
    db->exec("INSERT INTO player_seasons (player_id, year, program_id) VALUES (1, 2027, 1)");
  }

  void lines(std::int64_t game, std::int64_t home, std::int64_t away) {
    for (std::int64_t p : {home, away}) {
      test::add_batting(*db, {.game = game, .player = p, .program = p, .position = "SS", .pa = 4});
      test::add_pitching(*db, {.game = game, .player = p, .program = p, .outs = 27});
    }
  }

  // "home-away:batting lines" for every game with lines, by game id.
  std::string left() {
    SQLite::Statement q(*db,
                        "SELECT g.year, g.home_id, g.away_id, (SELECT COUNT(*) FROM batting_lines b "
                        "WHERE b.game_id = g.id), (SELECT COUNT(*) FROM pitching_lines l WHERE "
                        "l.game_id = g.id) FROM games g ORDER BY g.id");
    std::string out;
    while (q.executeStep()) {
      out += q.getColumn(0).getString() + " " + q.getColumn(1).getString() + "-" +
             q.getColumn(2).getString() + ":" + q.getColumn(3).getString() + "/" +
             q.getColumn(4).getString() + " ";
    }
    return out;
  }

  std::unique_ptr<SQLite::Database> db;
};

TEST_F(BoxLinePruning, OnlyTheKeptProgramsGamesOfTheYearKeepTheirLines) {
  prune_old_box_lines(*db, 2027, 1);
  EXPECT_EQ(left(), "2027 1-2:2/2 2027 3-4:0/0 2027 1-3:2/2 2026 3-4:2/2 ");
  EXPECT_EQ(db->execAndGet("SELECT COUNT(*) FROM games").getInt64(), 4);
}

TEST_F(BoxLinePruning, WithoutAKeptProgramEveryLineOfTheYearGoes) {
  prune_old_box_lines(*db, 2027, std::nullopt);
  EXPECT_EQ(left(), "2027 1-2:0/0 2027 3-4:0/0 2027 1-3:0/0 2026 3-4:2/2 ");
}

TEST_F(BoxLinePruning, AYearNeverRolledUpKeepsItsLines) {
  db->exec("DELETE FROM player_seasons");
  const std::string before = left();
  prune_old_box_lines(*db, 2027, std::nullopt);
  EXPECT_EQ(left(), before);
}

}  // namespace
}  // namespace hm::app
