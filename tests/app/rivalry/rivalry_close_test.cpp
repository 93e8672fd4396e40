// Rivalry heat at a season close and its replay for older saves, in the four-program league.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/rivalry/backfill_rivalries.hpp"
#include "app/rivalry/rivalry_steps.hpp"
#include "app/rivalry/rivalry_store.hpp"
#include "tests/app/profile/award_year_fixture.hpp"
#include "tests/app/rivalry/played_game.hpp"
#include "tests/support/history_fixtures.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::test {
namespace {

class RivalryClose : public ::testing::Test {
 protected:
  void SetUp() override { db = stats_save(2031); }

  void play(std::int64_t year, int day, const std::string& stage, std::int64_t home, std::int64_t away, int hr, int ar,
            std::optional<std::string> linescore = std::nullopt) {
    add_played_game(*db, year, day, stage, home, away, hr, ar, std::move(linescore));
  }
  // Six one-run games between 1 and 2 split 3-3, both in the field and first and second in
  // conference 1: 6 x 2 x 1.5 + 3 = 21, a rivalry within one season.
  void hot_season(std::int64_t year) {
    for (int day = 1; day <= 6; ++day) play(year, day, "regular", 1, 2, day % 2 ? 4 : 3, day % 2 ? 3 : 4);
    add_season(*db, {.program = 1, .year = year, .finish = "regional", .conf_rank = 1});
    add_season(*db, {.program = 2, .year = year, .finish = "regional", .conf_rank = 2});
  }
  std::string rows(const std::string& sql) { return rows_text(*db, sql); }

  std::unique_ptr<SQLite::Database> db;
};

TEST_F(RivalryClose, FirstCloseWritesEveryPairAndPicksHotOnes) {
  hot_season(2029);
  play(2029, 7, "regular", 3, 4, 9, 1);
  add_season(*db, {.program = 3, .year = 2029, .conf_rank = 1});
  add_season(*db, {.program = 4, .year = 2029, .conf_rank = 2});
  app::update_rivalry_heat(*db, 2029);
  EXPECT_EQ(rows("SELECT program_a, program_b, weight, meetings, a_wins FROM rivalry_heat ORDER BY 1, 2"),
            "1,2,21.0,6,3;3,4,4.0,1,1;");
  EXPECT_EQ(rows("SELECT program_a, program_b, since, heat FROM rivalries"), "1,2,2029,21.0;");
}

TEST_F(RivalryClose, RivalryKeepsSinceThenCoolsOffAndReturns) {
  hot_season(2029);
  app::update_rivalry_heat(*db, 2029);
  // 2030: no meeting; the heat fades by a tenth to 18.9 and the pair drops out.
  add_season(*db, {.program = 1, .year = 2030, .conf_rank = 3});
  app::update_rivalry_heat(*db, 2030);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM rivalries"), "0;");
  EXPECT_EQ(rows("SELECT weight FROM rivalry_heat"), "21.0;");  // untouched row
  hot_season(2031);
  app::update_rivalry_heat(*db, 2031);
  EXPECT_EQ(rows("SELECT since FROM rivalries"), "2031;");
  hot_season(2032);
  app::update_rivalry_heat(*db, 2032);
  EXPECT_EQ(rows("SELECT since FROM rivalries"), "2031;");
  SQLite::Statement q(*db, "SELECT heat FROM rivalries");
  ASSERT_TRUE(q.executeStep());
  EXPECT_NEAR(q.getColumn(0).getDouble(), 21.0 * 0.729 + 21.0 * 0.9 + 21.0, 1e-9);
}

TEST_F(RivalryClose, SeasonReadsEliminationsInningsAndTopTwo) {
  // A double-elimination conference bracket: 1 loses first and plays on, 2's loss ends it.
  play(2029, 1, "conference", 1, 2, 2, 3, "0,0,0,0,0,0,0,0,0,0,3|0,0,0,0,0,0,0,0,0,0,2");
  play(2029, 2, "conference", 1, 3, 5, 1);
  play(2029, 3, "conference", 2, 1, 1, 6, "1,0|0");
  play(2029, 4, "regular", 3, 4, 1, 0);  // a regular game is never an elimination
  play(2029, 5, "regional", 4, 3, 0, 2);  // 4 has no season row: its loss is no elimination
  play(2029, 6, "regional", 3, 1, 0, 0);  // unplayed rows are skipped below
  db->exec("UPDATE games SET home_runs = NULL, away_runs = NULL WHERE day = 6");
  add_season(*db, {.program = 1, .year = 2029, .finish = "regional", .conf_rank = 1});
  add_season(*db, {.program = 2, .year = 2029, .finish = "conference", .conf_rank = 1});
  add_season(*db, {.program = 3, .year = 2029, .finish = "regional", .conf_rank = 1});
  const app::SeasonMeetings s = app::rivalry_heat_for_season(*db, 2029);
  ASSERT_EQ(s.games.size(), 5u);
  EXPECT_EQ(s.games[0].innings, 11u);
  EXPECT_FALSE(s.games[0].elimination);
  EXPECT_EQ(s.games[1].innings, 9u);
  EXPECT_EQ(s.games[2].innings, 2u);
  EXPECT_TRUE(s.games[2].elimination);
  EXPECT_FALSE(s.games[2].both_in_field);
  EXPECT_FALSE(s.games[3].elimination);
  EXPECT_FALSE(s.games[4].elimination);
  EXPECT_EQ(s.games[4].stage, engine::GameStage::regional);
  EXPECT_TRUE(s.top_two.empty());  // conference 1 shares first place; conference 2 has one row
}

TEST_F(RivalryClose, BadStoredCountsFail) {
  db->exec("INSERT INTO rivalry_heat VALUES (1, 2, 3.0, -1, 0)");
  add_season(*db, {.program = 1, .year = 2029});
  EXPECT_THROW(app::update_rivalry_heat(*db, 2029), SQLite::Exception);
}

TEST_F(RivalryClose, BackfillReplaysEveryClosedSeason) {
  app::backfill_rivalries(*db);  // nothing closed: nothing to do
  EXPECT_EQ(rows("SELECT COUNT(*) FROM rivalry_heat"), "0;");
  hot_season(2029);
  hot_season(2030);
  play(2030, 9, "regular", 3, 4, 2, 1);
  app::backfill_rivalries(*db);
  SQLite::Statement q(*db, "SELECT program_a, program_b, weight, meetings FROM rivalry_heat ORDER BY 1");
  ASSERT_TRUE(q.executeStep());
  EXPECT_NEAR(q.getColumn(2).getDouble(), 21.0 + 21.0 / 0.9, 1e-9);
  EXPECT_EQ(q.getColumn(3).getInt(), 12);
  ASSERT_TRUE(q.executeStep());
  EXPECT_EQ(q.getColumn(0).getInt(), 3);
  EXPECT_EQ(rows("SELECT program_a, program_b, since FROM rivalries"), "1,2,2029;");
  // Heat rows exist now: a second open changes nothing.
  db->exec("DELETE FROM rivalries");
  app::backfill_rivalries(*db);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM rivalries"), "0;");
}

TEST_F(RivalryClose, BackfillOfOneSeasonLeavesRivalries) {
  hot_season(2029);
  app::backfill_rivalries(*db);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM rivalry_heat"), "1;");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM rivalries"), "0;");
}

// The games of a year as they were once read: ordered by SQLite.
std::vector<std::pair<std::int64_t, std::int64_t>> games_in_calendar_order(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement q(db, "SELECT home_id, away_id FROM games WHERE year = ?1 AND home_runs IS NOT NULL "
                          "ORDER BY day, slot, id");
  q.bind(1, year);
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  while (q.executeStep()) out.emplace_back(q.getColumn(0).getInt64(), q.getColumn(1).getInt64());
  return out;
}

TEST_F(RivalryClose, SeasonGamesComeInCalendarOrderWhateverTheirIds) {
  // Written out of order: a later day first, a day's second slot before its first, two
  // games of one slot, and a game of another year between them.
  play(2029, 3, "regular", 1, 2, 1, 0);
  play(2029, 1, "regular", 2, 3, 1, 0);
  play(2028, 1, "regular", 4, 1, 1, 0);
  play(2029, 1, "regular", 3, 4, 1, 0);
  play(2029, 1, "regular", 4, 2, 1, 0);
  play(2029, 2, "regular", 1, 3, 1, 0);
  db->exec("UPDATE games SET slot = 1 WHERE year = 2029 AND day = 1 AND home_id = 2");
  const app::SeasonMeetings s = app::rivalry_heat_for_season(*db, 2029);
  std::vector<std::pair<std::int64_t, std::int64_t>> got;
  for (const engine::RivalryGame& g : s.games) got.emplace_back(g.home_id, g.away_id);
  const std::vector<std::pair<std::int64_t, std::int64_t>> expected = {{3, 4}, {4, 2}, {2, 3}, {1, 3}, {1, 2}};
  EXPECT_EQ(games_in_calendar_order(*db, 2029), expected);
  EXPECT_EQ(got, expected);
}

// The heat as it was once saved: one upsert a pair.
void save_heat_row_by_row(SQLite::Database& db, const engine::Running& running,
                          const std::vector<engine::ProgramPair>& pairs) {
  SQLite::Statement upsert(db,
                           "INSERT INTO rivalry_heat (program_a, program_b, weight, meetings, a_wins) "
                           "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (program_a, program_b) DO UPDATE SET "
                           "weight = excluded.weight, meetings = excluded.meetings, a_wins = excluded.a_wins");
  for (const engine::ProgramPair& pair : pairs) {
    const engine::PairRunning& e = running.at(pair);
    upsert.bind(1, pair.first);
    upsert.bind(2, pair.second);
    upsert.bind(3, e.weight);
    upsert.bind(4, static_cast<std::int64_t>(e.meetings));
    upsert.bind(5, static_cast<std::int64_t>(e.a_wins));
    upsert.exec();
    upsert.reset();
  }
}

TEST_F(RivalryClose, SavedHeatIsWhatOneUpsertAPairWrites) {
  db->exec("PRAGMA foreign_keys = OFF");
  db->exec("INSERT INTO rivalry_heat VALUES (1, 2, 3.5, 2, 1), (1, 40, 0.25, 1, 0), (7, 9, 1.0, 1, 1)");
  const std::string heat = "SELECT * FROM rivalry_heat ORDER BY 1, 2";
  // Pairs enough for whole statements and a part one, some of them stored already.
  for (const std::size_t touched : {std::size_t{0}, std::size_t{5}, std::size_t{64}, std::size_t{75}}) {
    SCOPED_TRACE(touched);
    engine::Running running = app::load_rivalry_heat(*db);
    std::vector<engine::ProgramPair> pairs;
    for (std::int64_t b = 2; pairs.size() < touched; ++b) {
      pairs.push_back({1, b});
      running[{1, b}] = {0.5 * static_cast<double>(b), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b / 2)};
    }
    db->exec("SAVEPOINT old");
    save_heat_row_by_row(*db, running, pairs);
    const std::string expected = rows(heat);
    db->exec("ROLLBACK TO old");
    db->exec("RELEASE old");
    app::save_rivalry_heat(*db, running, pairs);
    EXPECT_EQ(rows(heat), expected);
  }
}

}  // namespace
}  // namespace hm::test
