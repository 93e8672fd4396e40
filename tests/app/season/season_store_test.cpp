// The day runner's fast store: the next day played while this one is written, and the
// line tables' player indexes built once at the end of a long run.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/season/bulk_store.hpp"
#include "app/season/day_runner.hpp"
#include "app/game_state/schedule_queries.hpp"
#include "app/save/game_row.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/season/postseason_run.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/query_rows.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

constexpr std::int32_t kWholeSeason = std::numeric_limits<std::int32_t>::max();

// Forty programs: a season of more than a thousand games, long enough for the index rebuild.
std::unique_ptr<SQLite::Database> season_save() {
  auto db = test::memory_save_at_version(43);
  test::LeagueShape shape;
  shape.conference_sizes = {8, 8, 8, 8, 8};
  shape.rules.field = 16;
  test::build_league(*db, shape);
  ensure_regular_season(*db);
  db->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
  return db;
}

// Every row of the tables a run writes, in key order, as text.
std::vector<std::string> rows(SQLite::Database& db) {
  return test::query_rows(db, {"SELECT * FROM games ORDER BY id", "SELECT * FROM batting_lines ORDER BY game_id, player_id",
                               "SELECT * FROM pitching_lines ORDER BY game_id, player_id",
                               "SELECT * FROM players ORDER BY id",
                               "SELECT * FROM player_line_totals ORDER BY year, player_id, program_id",
                               "SELECT * FROM team_line_totals ORDER BY year, program_id"});
}

std::vector<std::string> line_indexes(SQLite::Database& db) {
  std::vector<std::string> out;
  SQLite::Statement st(db, "SELECT sql FROM sqlite_schema WHERE type = 'index' AND name LIKE '%lines_player' "
                           "ORDER BY name");
  while (st.executeStep()) out.push_back(st.getColumn(0).getString());
  return out;
}

TEST(SeasonStore, ASeasonPlayedAheadEqualsOnePlayedDayAfterDay) {
  auto waiting = season_save();
  const std::vector<std::string> schema = line_indexes(*waiting);
  ASSERT_EQ(schema.size(), 2u);
  ASSERT_GT(test::count(*waiting, "SELECT COUNT(*) FROM games"), 1000);
  run_season_days(*waiting, kWholeSeason, std::nullopt, {4, nullptr, false});
  auto ahead = season_save();
  run_season_days(*ahead, kWholeSeason, std::nullopt, {4, nullptr, true});

  EXPECT_EQ(test::count(*ahead, "SELECT COUNT(*) FROM games WHERE home_runs IS NULL"), 0);
  const std::vector<std::string> played = rows(*waiting);
  EXPECT_EQ(rows(*ahead), played);
  EXPECT_GT(played.size(), 30000u);
  // The indexes were built again before the commit, as the schema has them.
  EXPECT_EQ(line_indexes(*ahead), schema);
  EXPECT_EQ(line_indexes(*waiting), schema);
  EXPECT_EQ(test::count(*ahead, "PRAGMA cache_size"), -2000);
  EXPECT_EQ(test::count(*ahead, "PRAGMA temp_store"), 0);
}

// The run's settings are the connection's again afterwards, whatever they were.
TEST(SeasonStore, ARunSetsTheConnectionsCacheAndTemporaryStoreBack) {
  auto db = test::memory_save_at_version(43);
  for (const std::int64_t temp_store : {0, 1, 2}) {
    SCOPED_TRACE(temp_store);
    db->exec("PRAGMA temp_store = " + std::to_string(temp_store));
    db->exec("PRAGMA cache_size = -3000");
    {
      RunPageCache cache(*db);
      EXPECT_EQ(test::count(*db, "PRAGMA temp_store"), 2);
      EXPECT_EQ(test::count(*db, "PRAGMA cache_size"), -65536);
      Transaction tx(*db);
      db->exec("UPDATE game SET phase = 'regular_season'");
      tx.commit();
    }
    EXPECT_EQ(test::count(*db, "PRAGMA temp_store"), temp_store);
    EXPECT_EQ(test::count(*db, "PRAGMA cache_size"), -3000);
  }
}

// The brackets' games are added while the run plays; the run finds each next day as a run
// started afresh on that day does, and a day played while the last one's lines are written
// plays as it would after them.
TEST(SeasonStore, APostseasonPlayedInOneRunEqualsOnePlayedADayARun) {
  const auto postseason_save = [] {
    auto db = season_save();
    run_season_days(*db, kWholeSeason, std::nullopt, {1, nullptr, true});
    db->exec("UPDATE game SET phase = 'postseason'");
    start_postseason(*db, load_game_row(*db).year);
    return db;
  };
  auto whole = postseason_save();
  const std::int64_t year = load_game_row(*whole).year;
  const std::int64_t regular = test::count(*whole, "SELECT COUNT(*) FROM games");
  run_season_days(*whole, kWholeSeason, std::nullopt, {4, nullptr, true});

  auto waiting = postseason_save();
  run_season_days(*waiting, kWholeSeason, std::nullopt, {4, nullptr, false});
  EXPECT_EQ(rows(*whole), rows(*waiting));

  auto daily = postseason_save();
  int runs = 0;
  while (const std::optional<std::int32_t> day = next_unplayed_day(*daily, year)) {
    ASSERT_LT(++runs, 200);
    run_season_days(*daily, *day, std::nullopt, {4, nullptr, true});
  }
  EXPECT_GT(runs, 5);
  EXPECT_GT(test::count(*whole, "SELECT COUNT(*) FROM games"), regular);
  EXPECT_EQ(test::count(*whole, "SELECT COUNT(*) FROM brackets WHERE stage = 'final' AND champion_id IS NOT NULL"), 1);
  EXPECT_EQ(rows(*whole), rows(*daily));
  for (const char* sql : {"SELECT COUNT(*) FROM brackets", "SELECT SUM(champion_id * id) FROM brackets",
                          "SELECT SUM(program_id * bracket_id * seed) FROM bracket_teams"}) {
    EXPECT_EQ(test::count(*whole, sql), test::count(*daily, sql)) << sql;
  }
}

TEST(SeasonStore, OnlyALongRunDropsTheLineIndexesAndARollbackKeepsThem) {
  auto db = test::memory_save_at_version(43);
  const std::vector<std::string> schema = line_indexes(*db);
  {
    Transaction tx(*db);
    LineIndexes short_run(*db, 60);
    EXPECT_FALSE(short_run.dropped());
    EXPECT_EQ(line_indexes(*db), schema);
  }
  {
    Transaction tx(*db);
    LineIndexes long_run(*db, 8680);
    EXPECT_TRUE(long_run.dropped());
    EXPECT_TRUE(line_indexes(*db).empty());
    // Left without the rebuild: the rollback brings them back.
  }
  EXPECT_EQ(line_indexes(*db), schema);
  {
    Transaction tx(*db);
    LineIndexes long_run(*db, 8680);
    long_run.rebuild();
    tx.commit();
  }
  EXPECT_EQ(line_indexes(*db), schema);
}

TEST(SeasonStore, APruneDropsTheLineIndexesOnlyWhenItTakesMostOfTheLines) {
  auto db = test::memory_save_at_version(42);
  const std::vector<std::string> schema = line_indexes(*db);
  db->exec("PRAGMA foreign_keys = 0");
  // 50,000 lines: a thousand games' lines are about half of them.
  db->exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49999) "
           "INSERT INTO batting_lines (game_id, player_id, program_id, slot, position, pa, ab, r, h, doubles, "
           "triples, hr, rbi, bb, so, hbp, sb, cs, sf) SELECT i / 25, i % 25, 1, 0, 'C', 0, 0, 0, 0, 0, 0, 0, "
           "0, 0, 0, 0, 0, 0, 0 FROM n");
  const struct {
    std::int64_t games;
    bool dropped;
  } cases[] = {{60, false}, {1000, false}, {1100, true}, {8680, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.games);
    Transaction tx(*db);
    LineIndexes prune = LineIndexes::before_removal(*db, c.games);
    EXPECT_EQ(prune.dropped(), c.dropped);
    EXPECT_EQ(line_indexes(*db).empty(), c.dropped);
    prune.rebuild();
    tx.commit();
    EXPECT_EQ(line_indexes(*db), schema);
  }
}

}  // namespace
}  // namespace hm::app
