/*
 * Checks where a year's league totals and the context derived from them come from. A year with
 * stored season rows is summed from those rows, or read from its stored JSON when there is some,
 * and the current year is summed from its box lines as long as no season rows close it. The
 * fixture opens a save in 2028 with one hitter and one pitcher, and the tests add a closed 2027,
 * games or damaged data before loading. Bad stored text and unknown positions must both surface as
 * a damaged save.
 */
#include "app/stats/league_totals.hpp"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/stats/league_totals_json.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

using test::Bat;
using test::Pitch;

class LeagueTotalsLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    db = test::stats_save(2028);
    test::add_player(*db, 1, 1, "SS");
    test::add_player(*db, 2, 2, "SP");
  }

  // A closed 2027 of two player-seasons and a shortstop's fielding line.
  void close_2027() {
    // The run values in these rows are integers in thousandths: p_def 1500 is read as 1.5 and fld
    // 2500 as 2.5.
    db->exec("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
             "prestige_before, prestige_after, conference_id) VALUES (1, 2027, 1, 0, 0, 0, 1, "
             "'none', 50, 50, 1)");
    db->exec("INSERT INTO player_seasons (player_id, year, program_id, g, pa, ab, h, doubles, hr, "
             "bb) VALUES (1, 2027, 1, 50, 200, 180, 60, 10, 5, 15)");
    db->exec("INSERT INTO player_seasons (player_id, year, program_id, p_g, p_gs, p_outs, p_r, "
             "p_er, p_so, p_def) VALUES (2, 2027, 2, 12, 12, 240, 30, 25, 70, 1500)");
    db->exec("INSERT INTO player_fielding (player_id, year, program_id, position, g, pa, outs, "
             "fld, arm) VALUES (1, 2027, 1, 'SS', 50, 200, 400, 2500, -500)");
  }

  std::unique_ptr<SQLite::Database> db;
};

TEST_F(LeagueTotalsLoad, ALiveYearWithoutGamesHasTheEmptyLeaguesContextOnly) {
  // The save has no season rows and no stored totals, so the current year is the one entry, and it
  // equals a default context.
  const LeagueContexts contexts = load_league_totals(*db, 2028);
  ASSERT_EQ(contexts.size(), 1u);
  EXPECT_EQ(contexts.at(2028), engine::LeagueContext{});
}

TEST_F(LeagueTotalsLoad, AClosedYearWithoutStoredTotalsIsSummedLikeTheStoredForm) {
  close_2027();
  const engine::LeagueTotals summed = sum_league_totals(*db, 2027);
  EXPECT_EQ(summed.batting.pa, 200u);
  EXPECT_EQ(summed.pitching.outs, 240u);
  EXPECT_EQ(summed.pitching.def, 1.5);
  ASSERT_EQ(summed.fielding.size(), 1u);
  EXPECT_EQ(summed.fielding[0].fld, 2.5);

  // This load has to come before the INSERT below: with no league_years row yet it must sum the
  // season rows, while the second load finds the stored text. Equal results show that storing the
  // totals changes no value.
  const LeagueContexts from_rows = load_league_totals(*db, 2028);
  SQLite::Statement store(*db, "INSERT INTO league_years (year, totals) VALUES (2027, ?1)");
  store.bind(1, serialize_league_totals(summed));
  store.exec();
  const LeagueContexts from_json = load_league_totals(*db, 2028);
  EXPECT_EQ(from_rows, from_json);
  EXPECT_EQ(load_league_context(*db, 2027, 2028), from_json.at(2027));
  // A year with neither rows nor stored totals gives no context at all, unlike the current year,
  // which gets the empty league's.
  EXPECT_EQ(load_league_context(*db, 2020, 2028), std::nullopt);
  // The position's value is a rate per out: 2.5 runs over the 400 outs at short.
  EXPECT_DOUBLE_EQ(from_json.at(2027).positions[engine::index_of(engine::Position::SS)].fld,
                   2.5 / 400);
}

TEST_F(LeagueTotalsLoad, TheLiveYearIsSummedFromItsBoxLines) {
  // The expected values rest on one game: 3 + 1 = 4 runs over 27 + 0 outs make 4.0 runs per 27
  // outs, and def -200 is -0.2 runs over the same 27. The reliever without an out still adds his
  // run.
  const std::int64_t g = test::add_game(*db, 2028, 1, 2);
  const std::int64_t old = test::add_game(*db, 2026, 1, 2);  // an older year's lines are not read
  test::add_batting(*db, {.game = g, .player = 1, .program = 1, .position = "SS", .pa = 4, .ab = 4,
                          .h = 2, .fo = 9, .fld = 300});
  test::add_batting(*db, {.game = old, .player = 1, .program = 1, .position = "SS", .pa = 40});
  test::add_pitching(*db, {.game = g, .player = 2, .program = 2, .outs = 27, .r = 3, .def = -200});
  test::add_pitching(*db, {.game = g, .player = 1, .program = 1, .seq = 1, .outs = 0, .r = 1});
  const engine::LeagueContext& c = load_league_totals(*db, 2028).at(2028);
  EXPECT_EQ(load_league_context(*db, 2028, 2028), c);
  EXPECT_DOUBLE_EQ(c.runs_per_27_outs, 4.0);
  EXPECT_DOUBLE_EQ(c.def_per_out, -0.2 / 27);
  EXPECT_DOUBLE_EQ(c.run_scale, (4.0 / 4) / 0.1645);
  EXPECT_DOUBLE_EQ(c.positions[engine::index_of(engine::Position::SS)].fld, 0.3 / 9);
}

TEST_F(LeagueTotalsLoad, AClosedCurrentYearIgnoresItsBoxLines) {
  close_2027();
  const std::int64_t g = test::add_game(*db, 2027, 1, 2);
  test::add_pitching(*db, {.game = g, .player = 2, .program = 2, .outs = 27, .r = 27});
  const LeagueContexts contexts = load_league_totals(*db, 2027);
  ASSERT_EQ(contexts.size(), 1u);
  // The stored rows alone give 27 x 30 / 240 = 3.375. The box line by itself would give 27, and
  // both together about 5.76, so a mix of the sources would show.
  EXPECT_DOUBLE_EQ(contexts.at(2027).runs_per_27_outs, 27.0 * 30 / 240);
}

TEST_F(LeagueTotalsLoad, DamagedStoredTotalsFailTheLoad) {
  // The damaged year is 2026 while 2028 is loaded: stored totals of earlier years are parsed too,
  // and one bad row fails the whole load.
  db->exec("INSERT INTO league_years (year, totals) VALUES (2026, '[]')");
  try {
    load_league_totals(*db, 2028);
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.text(), "save file is damaged: invalid length 0, expected a tuple of size 3");
  }
  // Text that breaks off must also be reported as a damaged save, with the parser's place in the
  // text kept in the message.
  db->exec("UPDATE league_years SET totals = '[1, 2' WHERE year = 2026");
  try {
    load_league_totals(*db, 2028);
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.kind(), AppErrorKind::DamagedSave);
    EXPECT_NE(e.text().find(" at line 1 column "), std::string::npos) << e.text();
  }
}

TEST_F(LeagueTotalsLoad, AnUnknownPositionIsADamagedSave) {
  close_2027();
  // No totals are stored for 2027, so the load has to sum the fielding rows and meets the bad code
  // there.
  db->exec("UPDATE player_fielding SET position = 'P'");
  try {
    load_league_totals(*db, 2028);
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.text(), "save file is damaged: unknown position: P");
  }
}

}  // namespace
}  // namespace hm::app
