/*
 * Closes a season over a few hand-made games and brackets and checks the row written for each
 * program: record, ranks, finish and new prestige. The numbers build on each other: the RPI rank
 * gives a standing x from 0 to 1, season_score turns x and the finish into a score, and
 * prestige_after moves the old prestige toward that score. The first test pins these two functions
 * with fixed numbers, and the later ones use them to work out what close_season should store.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/season/close_season.hpp"
#include "app/season/postseason_run.hpp"
#include "engine/career/season_score.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

using engine::SeasonFinish;

TEST(PrestigeAfter, MovesFifteenPercentTowardTheScore) {
  struct Case {
    double score;
    std::int64_t before, after;
  };
  // The step is 0.15 * (score - before), and the result is a whole number: 50 + 0.15 * 49 = 57.35
  // gives 57, and 40 - 0.15 * 25 = 36.25 gives 36. A NaN score gives 0.
  const Case cases[] = {{99, 50, 57}, {15, 40, 36}, {94, 60, 65}, {99, 99, 99},
                        {15, 0, 2},   {0, 0, 0},    {std::nan(""), 50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    EXPECT_EQ(prestige_after(c.score, c.before), c.after);
  }
  // An x below 0 counts as 0, so -3.0 scores the same 15 as 0.0. At x = 1 a champion stands 5
  // points above a regional finish.
  EXPECT_DOUBLE_EQ(engine::season_score(1.0, SeasonFinish::champion), 99.0);
  EXPECT_DOUBLE_EQ(engine::season_score(1.0, SeasonFinish::regional), 94.0);
  EXPECT_DOUBLE_EQ(engine::season_score(0.0, SeasonFinish::conference), 15.0);
  EXPECT_DOUBLE_EQ(engine::season_score(-3.0, SeasonFinish::none), 15.0);
}

struct SeasonRow {
  std::int64_t w, l, conf_w, conf_l, conf_rank;
  std::optional<std::int64_t> rpi_rank;
  std::string finish;
  std::int64_t before, after, conference;
};

// The row is filled by position, so the columns must be selected in the order in which SeasonRow
// declares its fields.
SeasonRow season_row(SQLite::Database& db, std::int64_t program) {
  SQLite::Statement st(db,
                       "SELECT w, l, conf_w, conf_l, conf_rank, rpi_rank, finish, "
                       "prestige_before, prestige_after, conference_id FROM seasons "
                       "WHERE year = 2027 AND program_id = ?1");
  st.bind(1, program);
  EXPECT_TRUE(st.executeStep());
  SeasonRow r{st.getColumn(0).getInt64(), st.getColumn(1).getInt64(), st.getColumn(2).getInt64(),
              st.getColumn(3).getInt64(), st.getColumn(4).getInt64(),
              st.getColumn(5).isNull() ? std::nullopt : std::optional(st.getColumn(5).getInt64()),
              st.getColumn(6).getString(), st.getColumn(7).getInt64(), st.getColumn(8).getInt64(),
              st.getColumn(9).getInt64()};
  return r;
}

TEST(CloseSeason, OneRowPerProgramWithRanksFinishesAndNewPrestige) {
  auto db = test::memory_save_at_version(43);
  test::LeagueShape shape;
  shape.conference_sizes = {4, 4};
  shape.roster_size = 0;
  test::build_league(*db, shape);
  // 1 and 3 win their only (conference) games at home, with equal RPI.
  test::insert_game(*db, 4, 1, 2, {{3, 1}}, true);
  test::insert_game(*db, 4, 3, 4, {{5, 0}}, true);
  // Program 1 is entered in all three brackets and 3 in two of them, so their finish has to come
  // from the furthest stage reached. No bracket game is played; the champion is set by hand.
  insert_bracket(*db, 2027, "conference", 11, engine::BracketFormat::double_elim, 99, {1, 2, 3, 4});
  insert_bracket(*db, 2027, "regional", 1, engine::BracketFormat::double_elim, 105, {1, 5, 6, 7});
  const std::int64_t final =
      insert_bracket(*db, 2027, "final", 1, engine::BracketFormat::series, 120, {1, 3});
  db->exec("UPDATE brackets SET champion_id = 3 WHERE id = " + std::to_string(final));

  close_season(*db, 2027);
  EXPECT_EQ(test::count(*db, "SELECT COUNT(*) FROM seasons WHERE year = 2027"), 8);

  const SeasonRow one = season_row(*db, 1);
  EXPECT_EQ(one.w, 1);
  EXPECT_EQ(one.conf_w, 1);
  EXPECT_EQ(one.conf_rank, 1);
  EXPECT_EQ(one.rpi_rank, 1);  // equal RPI: the lower id first
  EXPECT_EQ(one.finish, "finals");
  EXPECT_EQ(season_row(*db, 3).rpi_rank, 2);
  EXPECT_EQ(season_row(*db, 3).conf_rank, 2);
  EXPECT_EQ(season_row(*db, 3).finish, "champion");
  EXPECT_EQ(season_row(*db, 2).rpi_rank, 3);
  EXPECT_EQ(season_row(*db, 2).conf_rank, 3);
  EXPECT_EQ(season_row(*db, 2).finish, "conference");
  EXPECT_EQ(season_row(*db, 4).rpi_rank, 4);
  EXPECT_EQ(season_row(*db, 5).finish, "regional");

  // No game: no RPI rank, still a conference rank, x = 0 (score 15).
  const SeasonRow eight = season_row(*db, 8);
  EXPECT_EQ(eight.w + eight.l, 0);
  EXPECT_EQ(eight.rpi_rank, std::nullopt);
  // Programs 5 to 8 have no games and tie on everything, so the id decides and 8 comes last of its
  // four.
  EXPECT_EQ(eight.conf_rank, 4);
  EXPECT_EQ(eight.finish, "none");
  EXPECT_EQ(eight.conference, 2);
  EXPECT_EQ(eight.after, prestige_after(15.0, eight.before));
  EXPECT_EQ(test::count(*db, "SELECT prestige FROM programs WHERE id = 8"), eight.after);
  // The top program of the RPI with a finals finish: x = 1.
  EXPECT_EQ(one.after, prestige_after(engine::season_score(1.0, SeasonFinish::finals), one.before));
}

// With one ranked program there is no distance between first and last place to scale by. It must
// still count as x = 1 with score 90, not as x = 0 with score 15. Having no opponent, it plays
// itself.
TEST(CloseSeason, ASingleProgramWithAGameHasTheTopStanding) {
  auto db = test::memory_save_at_version(43);
  test::LeagueShape shape;
  shape.conference_sizes = {1};
  shape.roster_size = 0;
  test::build_league(*db, shape);
  test::insert_game(*db, 4, 1, 1, {{3, 1}});
  close_season(*db, 2027);
  const SeasonRow row = season_row(*db, 1);
  EXPECT_EQ(row.rpi_rank, 1);
  EXPECT_EQ(row.after, prestige_after(90.0, row.before));
}

}  // namespace
}  // namespace hm::app
