/*
 * Checks that pruning a year removes its batting and pitching lines but leaves game rows and other
 * years alone, and that the kept totals end up as plain deletes would leave them. The fixture
 * tests print what remains of a small save as one short string. The totals tests build the same
 * larger save twice, prune one copy with deletes that fire the schema's triggers and the other
 * with prune_old_box_lines, and compare both as text. The save builder must therefore stay
 * deterministic, and a year needs a player_seasons row before the prune touches it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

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
    // One player's season row is enough to mark 2027 as rolled up; without such a row the prune
    // leaves the year alone.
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
    // Counting in subqueries keeps a game whose lines are gone in the text as 0/0, where an inner
    // join would drop it.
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
  // Program 1 plays in 1-2 and 1-3, so those games keep the lines of both sides, the opponent's
  // included.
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

// Every row of the kept line totals and the schema's triggers, as text.
std::string totals_and_triggers(SQLite::Database& db) {
  std::string out;
  for (const char* table : {"team_line_totals", "league_batting_totals", "league_pitching_totals",
                            "player_line_totals", "player_position_totals"}) {
    out += std::string(table) + ":\n";
    SQLite::Statement q(db, std::string("SELECT * FROM ") + table + " ORDER BY 1, 2, 3, 4");
    while (q.executeStep()) {
      for (int i = 0; i < q.getColumnCount(); ++i) out += q.getColumn(i).getString() + " ";
      out += "\n";
    }
  }
  // The trigger SQL is compared as well as the name, so a trigger put back with another body shows
  // up.
  SQLite::Statement triggers(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'trigger' ORDER BY name");
  while (triggers.executeStep()) out += triggers.getColumn(0).getString() + " " + triggers.getColumn(1).getString() + "\n";
  return out;
}

// Every box line, value and storage type, in key order.
std::string lines_text(SQLite::Database& db) {
  std::string out;
  for (const char* table : {"batting_lines", "pitching_lines"}) {
    out += std::string(table) + ":\n";
    SQLite::Statement q(db, std::string("SELECT * FROM ") + table + " ORDER BY game_id, player_id");
    while (q.executeStep()) {
      for (int i = 0; i < q.getColumnCount(); ++i) {
        const SQLite::Column c = q.getColumn(i);
        // getString gives an empty text for NULL and the same digits for a number and its text
        // form, so the type code in front is what tells them apart.
        out += std::to_string(c.getType()) + ":" + c.getString() + " ";
      }
      out += "\n";
    }
  }
  return out;
}

// Three years of lines of varied values (a line without a position among them), the same in
// every save made: some games of two of the years played by program 1, and one game of 2026
// stored among those of 2027.
std::unique_ptr<SQLite::Database> varied_lines() {
  auto db = test::stats_save(2029);
  for (std::int64_t p = 1; p <= 8; ++p) test::add_player(*db, p, 1 + (p - 1) % 4, p % 3 == 0 ? "P" : "CF");
  int n = 0;
  const auto play = [&](std::int64_t year, std::int64_t home, std::int64_t away) {
    const std::int64_t game = test::add_game(*db, year, home, away);
    for (std::int64_t p = 1; p <= 8; ++p) {
      const std::int64_t program = 1 + (p - 1) % 4;
      if (program != home && program != away) continue;
      ++n;
      test::add_batting(*db, {.game = game, .player = p, .program = program,
                              .position = n % 5 == 0 ? "" : (n % 2 ? "CF" : "LF"), .pa = 3 + n % 3,
                              .ab = 3, .h = n % 4, .hr = n % 7 == 0, .bb = n % 2, .sb = n % 3,
                              .po = 1000 * (n % 4), .oaa = 17 * n - 300});
      test::add_pitching(*db, {.game = game, .player = p, .program = program, .seq = static_cast<int>(p % 2),
                               .outs = 3 * (n % 6), .h = n % 5, .er = n % 3, .so = n % 8,
                               .decision = n % 4 == 0 ? std::optional<std::string>("W") : std::nullopt});
    }
  };
  // The extra 2026 game below gets an id between those of 2027 games, so a removal by id range
  // instead of by year would take its lines too.
  for (std::int64_t year : {2026, 2027, 2028}) {
    for (const auto& [home, away] : {std::pair{1, 2}, {3, 4}, {1, 3}, {2, 4}, {4, 1}}) {
      // Program 1 plays 2028 only as the away side, in 4 v 1, so keeping it there works only if
      // away_id is looked at as well.
      if (year == 2028 && home == 1) continue;
      play(year, home, away);
      // A game of another year stored among 2027's.
      if (year == 2027 && home == 1 && away == 3) play(2026, 2, 3);
    }
  }
  for (std::int64_t year : {2026, 2027, 2028}) {
    // All three years are marked as rolled up, because the line-by-line version has no such check
    // and the two would differ on an unmarked year.
    SQLite::Statement rolled(*db, "INSERT INTO player_seasons (player_id, year, program_id) VALUES (1, ?1, 1)");
    rolled.bind(1, year);
    rolled.exec();
  }
  return db;
}

// The prune as the triggers kept the totals, line by line.
void prune_line_by_line(SQLite::Database& db, std::int64_t year, std::optional<std::int64_t> kept) {
  // IS NOT treats NULL as a plain value: without a kept program ?2 is NULL, both conditions hold
  // for a game with both programs set, and the whole year goes. With <> the comparison itself
  // would be NULL and nothing would be deleted.
  for (const char* sql :
       {"DELETE FROM batting_lines WHERE game_id IN (SELECT id FROM games WHERE year = ?1\n"
        "  AND home_id IS NOT ?2 AND away_id IS NOT ?2)",
        "DELETE FROM pitching_lines WHERE game_id IN (SELECT id FROM games WHERE year = ?1\n"
        "  AND home_id IS NOT ?2 AND away_id IS NOT ?2)"}) {
    SQLite::Statement prune(db, sql);
    prune.bind(1, year);
    if (kept) {
      prune.bind(2, *kept);
    } else {
      prune.bind(2);
    }
    prune.exec();
  }
}

TEST(BoxLinePruningTotals, LeaveTheTotalsAndTriggersAsTheLineByLineRemovalDid) {
  // The new year prunes with foreign keys unchecked; other callers keep them on.
  const struct {
    std::int64_t year;
    std::optional<std::int64_t> kept;
    int foreign_keys;
  } cases[] = {{2027, 1, 1}, {2027, 3, 1}, {2027, std::nullopt, 1}, {2028, 1, 1}, {2028, 2, 1},
               {2027, 1, 0}, {2027, std::nullopt, 0}, {2028, 1, 0}, {2026, 2, 0}, {2026, std::nullopt, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " keeping " + (c.kept ? std::to_string(*c.kept) : "none") +
                 " foreign keys " + std::to_string(c.foreign_keys));
    auto old_way = varied_lines();
    auto new_way = varied_lines();
    // Both copies must start alike, or a later difference would say nothing about the prune.
    ASSERT_EQ(totals_and_triggers(*old_way), totals_and_triggers(*new_way));
    prune_line_by_line(*old_way, c.year, c.kept);
    new_way->exec("PRAGMA foreign_keys = " + std::to_string(c.foreign_keys));
    prune_old_box_lines(*new_way, c.year, c.kept);
    new_way->exec("PRAGMA foreign_keys = 1");
    EXPECT_EQ(totals_and_triggers(*new_way), totals_and_triggers(*old_way));
    EXPECT_EQ(lines_text(*new_way), lines_text(*old_way));

    // The triggers put back keep counting: a later removal and a stored line on both.
    for (SQLite::Database* db : {old_way.get(), new_way.get()}) {
      // Games 1 and 2 are 1 v 2 and 3 v 4 of 2026. Where that year was pruned with no kept
      // program, the deletes find nothing on either copy. Player 1 has no line in game 2, so the
      // insert cannot clash.
      db->exec("DELETE FROM batting_lines WHERE game_id = 1 AND player_id = 1");
      db->exec("DELETE FROM pitching_lines WHERE game_id = 1 AND player_id = 5");
      test::add_batting(*db, {.game = 2, .player = 1, .program = 1, .position = "SS", .pa = 5, .h = 2});
    }
    EXPECT_EQ(totals_and_triggers(*new_way), totals_and_triggers(*old_way));
    EXPECT_EQ(lines_text(*new_way), lines_text(*old_way));
  }
}

TEST(BoxLinePruningTotals, AFailedPruneKeepsEveryLineAndTrigger) {
  auto db = varied_lines();
  const std::string before = totals_and_triggers(*db);
  // RAISE(ABORT) undoes only the statement that hit it, so anything the prune did in earlier
  // statements, such as removing batting lines, has to be rolled back by the prune itself.
  db->exec("CREATE TEMP TRIGGER refuse BEFORE DELETE ON pitching_lines BEGIN SELECT RAISE(ABORT, 'no'); END");
  EXPECT_THROW(prune_old_box_lines(*db, 2027, 1), SQLite::Exception);
  db->exec("DROP TRIGGER temp.refuse");
  EXPECT_EQ(totals_and_triggers(*db), before);
  // Five games of 2027 with four batting lines each give 20; the 2026 game stored among them drops
  // out by its year.
  EXPECT_EQ(db->execAndGet("SELECT COUNT(*) FROM batting_lines b JOIN games g ON g.id = b.game_id WHERE g.year = 2027")
                .getInt64(),
            20);
}

}  // namespace
}  // namespace hm::app
