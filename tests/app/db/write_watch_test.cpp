/*
 * Checks the stamps that tell whether a save may have changed since they were last taken. A stamp
 * stays equal over reads and unwatched writes, and moves with a write to a watched table or column
 * even when no row changes, which is why the statements here end in WHERE 0. It also moves with
 * another connection's commit. No stamp is given inside a transaction or while a write is
 * prepared.
 */
#include "app/db/write_watch.hpp"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/db/transaction.hpp"
#include "tests/support/save_fixtures.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

class WriteWatch : public ::testing::Test {
 protected:
  void SetUp() override { test::insert_minimal_world(*db, 2027); }
  // Fails the test when there is no stamp, but returns a blank one so that the caller runs on
  // instead of throwing on an empty optional.
  WriteStamp stamp() {
    const std::optional<WriteStamp> s = save_tables_stamp(*db);
    EXPECT_TRUE(s.has_value());
    return s.value_or(WriteStamp{});
  }
  std::unique_ptr<SQLite::Database> db = test::memory_save_at_version(43);
};

// Every table moves the save's stamp but the recruit board's own marks.
TEST_F(WriteWatch, WritesToAnyTableButTheBoardMarksMoveTheSaveStamp) {
  const WriteStamp first = stamp();
  EXPECT_EQ(stamp(), first);
  db->exec("SELECT COUNT(*) FROM batting_lines");
  db->exec("DELETE FROM recruit_favorites WHERE 0");
  db->exec("DELETE FROM scouting_reports WHERE 0");
  EXPECT_EQ(stamp(), first);

  const char* writes[] = {
      "UPDATE games SET managed = 1 WHERE 0",
      "DELETE FROM batting_lines WHERE 0",
      "INSERT INTO pitching_lines SELECT * FROM pitching_lines WHERE 0",
      "UPDATE game SET name = 'Renamed' WHERE 0",
      "INSERT INTO live_games (game_id, user_side, sides, actions) SELECT 0, 0, '', '' WHERE 0",
      "CREATE TEMP TABLE scratch (x)",
  };
  // Each stamp is compared with the one just before it. Held against first, a later statement that
  // moved nothing would still pass.
  WriteStamp last = first;
  for (const char* sql : writes) {
    SCOPED_TRACE(sql);
    db->exec(sql);  // even a write that changes no row
    const WriteStamp now = stamp();
    EXPECT_NE(now, last);
    last = now;
  }
}

// What closed seasons leave behind moves the history stamp, and so do the few columns read
// beside it; the writes of a day's games and the other columns of players do not.
TEST_F(WriteWatch, TheHistoryStampMovesWithClosedSeasonsAndTheColumnsReadBesideThem) {
  auto history = [&] {
    const std::optional<WriteStamp> s = history_stamp(*db);
    EXPECT_TRUE(s.has_value());
    return s.value_or(WriteStamp{});
  };
  const WriteStamp first = history();
  const char* unwatched[] = {
      "DELETE FROM batting_lines WHERE 0",
      "UPDATE games SET home_runs = 1 WHERE 0",
      "UPDATE players SET first_name = 'Al', national_rank = 1 WHERE 0",
      "UPDATE programs SET prestige = 1 WHERE 0",
      "UPDATE game SET phase = 'preseason' WHERE 0",
  };
  for (const char* sql : unwatched) db->exec(sql);
  EXPECT_EQ(history(), first);

  // One watched column is enough: first_name alone leaves the stamp, first_name with status moves
  // it. Setting year to itself counts too.
  const char* watched[] = {
      "DELETE FROM player_seasons WHERE 0",
      "UPDATE player_fielding SET g = 0 WHERE 0",
      "INSERT INTO seasons SELECT * FROM seasons WHERE 0",
      "DELETE FROM awards WHERE 0",
      "DELETE FROM league_years WHERE 0",
      "UPDATE players SET first_name = 'Al', status = 'departed' WHERE 0",
      "UPDATE players SET hs_class = 1 WHERE 0",
      "UPDATE players SET position = 'C' WHERE 0",
      "INSERT INTO players SELECT * FROM players WHERE 0",
      "UPDATE programs SET conference_id = NULL WHERE 0",
      "UPDATE game SET year = year WHERE 0",
      "CREATE TEMP TABLE scratch (x)",
  };
  WriteStamp last = first;
  for (const char* sql : watched) {
    SCOPED_TRACE(sql);
    db->exec(sql);
    const WriteStamp now = history();
    EXPECT_NE(now, last);
    last = now;
  }

  // The switch takes no connection, so it is turned back on before the test ends. The stamp then
  // equals the last one: switching loses nothing.
  set_history_stamps(false);
  EXPECT_FALSE(history_stamp(*db));
  set_history_stamps(true);
  EXPECT_EQ(history_stamp(*db), last);
}

TEST_F(WriteWatch, NoStampInsideATransactionOrWhileAWriteIsPrepared) {
  {
    Transaction tx(*db);
    EXPECT_FALSE(save_tables_stamp(*db));
  }
  {
    // Prepared but never run. The stamp returns once the statement is destroyed at the end of its
    // block.
    SQLite::Statement pending(*db, "UPDATE game SET name = 'Later'");
    EXPECT_FALSE(save_tables_stamp(*db));
  }
  EXPECT_TRUE(save_tables_stamp(*db));
}

// Uses a file, since two in-memory connections would not share a database.
TEST(WriteWatchConnections, EachConnectionHasItsOwnWatchAndSeesTheOthersCommits) {
  test::TempDir dir;
  const auto file = dir.path() / "watch.sqlite";
  { test::insert_minimal_world(*test::save_at_version(file, 43), 2027); }
  auto a = open_save_db(file);
  auto b = open_save_db(file);
  const WriteStamp before = save_tables_stamp(*a).value();
  EXPECT_NE(save_tables_stamp(*b)->watch, before.watch);
  b->exec("UPDATE game SET name = 'Other'");  // no watched table, but another connection
  EXPECT_NE(save_tables_stamp(*a).value(), before);
}

}  // namespace
}  // namespace hm::app
