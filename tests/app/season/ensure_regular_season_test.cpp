/*
 * Builds the regular season schedule for small leagues and checks its size, its days and that it
 * depends on the seed. ensure_regular_season reads the year from the game row and stores unplayed
 * games, and calling it again must change nothing. Each test makes its own in-memory save, so
 * schedules can be compared between leagues.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/season/ensure_regular_season.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

using test::count;

std::unique_ptr<SQLite::Database> league(std::int64_t seed = 7) {
  auto db = test::memory_save_at_version(43);
  test::LeagueShape shape;
  shape.conference_sizes = {4, 4};
  shape.roster_size = 0;
  shape.seed = seed;
  test::build_league(*db, shape);
  return db;
}

// Reads in id order, so two schedules are equal only if their games were also stored in the same
// order. A game on day 4 between conference rivals reads like "4:1:2-3", home side first.
std::vector<std::string> games(SQLite::Database& db) {
  SQLite::Statement st(db, "SELECT day, conference, home_id, away_id FROM games ORDER BY id");
  std::vector<std::string> out;
  while (st.executeStep()) {
    out.push_back(st.getColumn(0).getString() + ":" + st.getColumn(1).getString() + ":" +
                  st.getColumn(2).getString() + "-" + st.getColumn(3).getString());
  }
  return out;
}

TEST(EnsureRegularSeason, SchedulesTheYearOnceWithFiftySixGamesAProgram) {
  auto db = league();
  // A postseason game of the year is no schedule.
  db->exec("INSERT INTO games (year, day, stage, home_id, away_id) VALUES (2027, 99, 'conference', 1, 2)");
  ensure_regular_season(*db);
  const std::int64_t scheduled = count(*db, "SELECT COUNT(*) FROM games WHERE stage = 'regular'");
  EXPECT_EQ(scheduled, 224);  // 8 programs: 14 weekends of 3 and 14 Tuesdays each
  for (std::int64_t p = 1; p <= 8; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE stage = 'regular' AND (home_id = " +
                             std::to_string(p) + " OR away_id = " + std::to_string(p) + ")"),
              56);
  }
  // Counts the games that break the calendar, so zero is the wanted result. Day 97 is 13 * 7 + 6
  // and thus still a valid day, the last one before the postseason game on 99.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE stage = 'regular' AND "
                       "(day % 7 NOT IN (1, 4, 5, 6) OR day < 1 OR day > 97)"),
            0);
  EXPECT_GT(count(*db, "SELECT COUNT(*) FROM games WHERE conference = 1"), 0);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE stage = 'regular' AND (home_runs IS NOT NULL "
                       "OR managed <> 0 OR bracket_id IS NOT NULL OR year <> 2027)"),
            0);
  // The regular games now stored must stop a second run from adding another 224.
  ensure_regular_season(*db);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE stage = 'regular'"), scheduled);
}

TEST(EnsureRegularSeason, TheSameSeedGivesTheSameSchedule) {
  auto a = league();
  auto b = league();
  auto c = league(8);
  ensure_regular_season(*a);
  ensure_regular_season(*b);
  ensure_regular_season(*c);
  EXPECT_EQ(games(*a), games(*b));
  EXPECT_NE(games(*a), games(*c));
}

TEST(EnsureRegularSeason, AWorldWithoutProgramsGetsNoGames) {
  auto db = test::memory_save_at_version(43);
  db->exec("INSERT INTO game (id, name, seed, created_at, year, phase) VALUES (1, 'x', 1, 'now', 2027, 'preseason')");
  ensure_regular_season(*db);
  // Here no stored game can stop the second call, so it meets the empty world again and must cope
  // with it just as the first did.
  ensure_regular_season(*db);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games"), 0);
}

}  // namespace
}  // namespace hm::app
