/*
 * Checks the sums of one year's box lines over the whole league, and the kept copy of them that
 * later calls can reuse. The direct sum is the reference: batting and pitching add up across both
 * programs, and fielding is grouped by position. The kept sums must follow each write to the lines
 * made here, whether by a new row or by an older prepared statement. The last test carries this
 * through to a team's player values, which depend on the league's totals.
 */
#include "app/stats/live_league_totals.hpp"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/stats/team_season_lines.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

using engine::Position;

// Two games of 2027 and one of 2026 (not counted).
class LiveTotals : public ::testing::Test {
 protected:
  // Run values are inserted in thousandths, so the two shortstop lines with oaa 1500 and 500 add
  // up to 2.0 and fld -250 and 1000 to 0.75. A pitching line with seq 1 is a relief appearance, so
  // the year has two pitching games but one start.
  void SetUp() override {
    db = test::stats_save(2027);
    for (std::int64_t id : {1, 2, 3}) test::add_player(*db, id, 1, "SS");
    test::add_player(*db, 9, 2, "SP");
    const std::int64_t g1 = test::add_game(*db, 2027, 1, 2);
    const std::int64_t g2 = test::add_game(*db, 2027, 2, 1);
    const std::int64_t old = test::add_game(*db, 2026, 1, 2);
    test::add_batting(*db, {.game = g1, .player = 1, .program = 1, .position = "SS", .pa = 4,
                            .ab = 3, .h = 2, .doubles = 1, .bb = 1, .fo = 27, .oaa = 1500, .fld = -250});
    test::add_batting(*db, {.game = g2, .player = 1, .program = 1, .position = "SS", .pa = 5,
                            .ab = 5, .h = 1, .hr = 1, .fo = 24, .oaa = 500, .fld = 1000});
    test::add_batting(*db, {.game = g1, .player = 2, .program = 1, .position = "C", .pa = 3,
                            .ab = 3, .sb = 1, .fo = 27, .frm = 2001});
    test::add_batting(*db, {.game = g2, .player = 3, .program = 1, .position = "", .pa = 1, .ab = 1});
    // Nine appearances in another year: a sum that forgot the year would give 22 instead of 13.
    test::add_batting(*db, {.game = old, .player = 3, .program = 1, .position = "SS", .pa = 9, .ab = 9});
    test::add_pitching(*db, {.game = g1, .player = 9, .program = 2, .outs = 27, .r = 3, .er = 2, .so = 5,
                             .def = 1250});
    test::add_pitching(*db, {.game = g2, .player = 9, .program = 2, .seq = 1, .outs = 6, .hr = 1});
    game2 = g2;
  }

  std::unique_ptr<SQLite::Database> db;
  std::int64_t game2 = 0;
};

TEST_F(LiveTotals, SumsTheYearsLinesWithFieldingByPositionCode) {
  const engine::LeagueTotals t = sum_live_league_totals(*db, 2027);
  // Plate appearances are 4 + 5 + 3 + 1 = 13, the last from the line with an empty position, which
  // counts in batting although it has no place in fielding.
  EXPECT_EQ(t.batting, (engine::Batting{.pa = 13, .ab = 12, .h = 3, .doubles = 1, .hr = 1, .bb = 1,
                                        .sb = 1}));
  EXPECT_EQ(t.pitching, (engine::Pitching{.g = 2, .gs = 1, .outs = 33, .r = 3, .er = 2, .hr = 1,
                                          .so = 5, .def = 1.25}));
  // C before SS (the codes' text order); the line without a position is in no fielding row.
  ASSERT_EQ(t.fielding.size(), 2u);
  // 2001 thousandths must come out as 2.001, so the division may not round to coarser steps.
  EXPECT_EQ(t.fielding[0], (engine::Fielding{.position = Position::C, .pa = 3, .outs = 27, .frm = 2.001}));
  EXPECT_EQ(t.fielding[1], (engine::Fielding{.position = Position::SS, .pa = 9, .outs = 51, .oaa = 2.0,
                                             .fld = 0.75}));

  // A year without lines gives default totals rather than an error.
  EXPECT_EQ(sum_live_league_totals(*db, 2030), engine::LeagueTotals{});
}

TEST_F(LiveTotals, AnUnknownPositionTextIsADamagedSave) {
  db->exec("UPDATE batting_lines SET position = 'XX' WHERE player_id = 2");
  try {
    sum_live_league_totals(*db, 2027);
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.text(), "save file is damaged: unknown position: XX");
  }
}

TEST_F(LiveTotals, KeptSumsGiveWayToEveryChangeOfTheLines) {
  EXPECT_EQ(live_league_totals(*db, 2027), sum_live_league_totals(*db, 2027));
  // Asking for 2026 in between also makes the next call for 2027 prove that it does not hand back
  // the other year's sums.
  EXPECT_EQ(live_league_totals(*db, 2026).batting.pa, 9u);  // another year is summed anew

  // The two new appearances must show at once: 13 + 2 = 15.
  test::add_batting(*db, {.game = game2, .player = 2, .program = 1, .position = "C", .pa = 2, .ab = 2});
  EXPECT_EQ(live_league_totals(*db, 2027).batting.pa, 15u);

  // A statement prepared before the sums were kept, run after.
  SQLite::Statement later(*db, "UPDATE batting_lines SET pa = pa + 10 WHERE player_id = 3");
  // Preparing the statement changes no row, so the total stays at 15 until it is executed.
  EXPECT_EQ(live_league_totals(*db, 2027).batting.pa, 15u);
  later.exec();
  // Player 3 has a line in 2026 as well, and the UPDATE changes both, but the 2027 total grows by
  // 10 and not by 20.
  EXPECT_EQ(live_league_totals(*db, 2027).batting.pa, 25u);
}

TEST_F(LiveTotals, TeamLinesValueTheLatestGames) {
  const double before = team_season_lines(*db, 1, 2027).batting.at(0).war;
  const std::int64_t g3 = test::add_game(*db, 2027, 1, 2);
  // The line is booked to program 2, so program 1's own lines stay as they were and its first
  // hitter's war can move through the league's totals. The line is made extreme, with 8 home runs
  // in 30 appearances, to make the shift visible.
  test::add_batting(*db, {.game = g3, .player = 2, .program = 2, .position = "C", .pa = 30, .ab = 20,
                          .h = 15, .hr = 8, .bb = 10});
  EXPECT_NE(team_season_lines(*db, 1, 2027).batting.at(0).war, before);
}

}  // namespace
}  // namespace hm::app
