/*
 * Checks how season and fielding lines are put together from two sources: stored rows for closed
 * years and summed box lines for the current one. The current year is passed in by the caller, and
 * a single stored season row for it switches both loaders to the stored rows. The fixture gives
 * player 1 three live games at two positions and player 2 two relief outings, and a helper adds a
 * closed 2027 for player 1. Fielding lines also carry values relative to the league when a context
 * is supplied.
 */
#include "app/stats/season_lines.hpp"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/stats/fielding_lines.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

using engine::Position;

class SeasonLines : public ::testing::Test {
 protected:
  void SetUp() override {
    db = test::stats_save(2028);
    test::add_player(*db, 1, 1, "SS");
    test::add_player(*db, 2, 1, "RP");
    const std::int64_t g1 = test::add_game(*db, 2028, 1, 2);
    const std::int64_t g2 = test::add_game(*db, 2028, 2, 1, "conference");
    // Both games get the same lines, so live sums are twice these numbers: def 125 thousandths
    // twice is 0.25. The save decision goes to the first game alone, and the second keeps a null,
    // which must count as no decision.
    for (std::int64_t g : {g1, g2}) {
      test::add_batting(*db, {.game = g, .player = 1, .program = 1, .position = "SS", .pa = 4,
                              .ab = 3, .h = 1, .bb = 1, .fo = 10, .po = 2, .a = 3, .fld = 250});
      test::add_pitching(*db, {.game = g, .player = 2, .program = 1, .seq = 1, .outs = 3, .so = 2,
                               .def = 125, .decision = g == g1 ? std::optional<std::string>("S")
                                                               : std::nullopt});
    }
    // No position and no appearance at the plate, yet the line counts as a game played.
    test::add_batting(*db, {.game = g1, .player = 2, .program = 1, .position = "", .pa = 0});
    // Player 1 also caught one game, which sorts after his two games at short.
    const std::int64_t g3 = test::add_game(*db, 2028, 1, 3);
    test::add_batting(*db, {.game = g3, .player = 1, .program = 1, .position = "C", .pa = 3,
                            .ab = 3, .fo = 27, .frm = 500});
  }

  // The row has a war_fld but no war, which lets a test tell a row with a stored value from one
  // without.
  void close_2027_for_player_1() {
    db->exec("INSERT INTO player_seasons (player_id, year, program_id, g, pa, war_fld) "
             "VALUES (1, 2027, 1, 40, 150, 1200)");
    db->exec("INSERT INTO player_fielding (player_id, year, program_id, position, g, pa, outs, "
             "fld) VALUES (1, 2027, 1, 'SS', 40, 150, 300, 900)");
  }

  std::unique_ptr<SQLite::Database> db;
};

TEST_F(SeasonLines, TheLiveYearIsSummedPerPlayerAndProgram) {
  // The first year is the one asked for, the second the save's current year; as they match here
  // and no stored rows exist, the box lines are summed.
  const auto seasons = load_season_war(*db, 2028, 2028);
  ASSERT_EQ(seasons.size(), 2u);
  const engine::SeasonWar& hitter = seasons[0];
  EXPECT_EQ(hitter.player_id, 1);
  EXPECT_EQ(hitter.year, 2028);
  // Two games at short and one at catcher are merged into one season line: 3 games and 4 + 4 + 3 =
  // 11 appearances.
  EXPECT_EQ(hitter.batting.g, 3u);
  EXPECT_EQ(hitter.batting.pa, 11u);
  EXPECT_EQ(hitter.batting.bb, 2u);
  EXPECT_EQ(hitter.pitching, engine::PitchingLine{});
  // Summed box lines carry no stored value, so the field stays empty rather than zero.
  EXPECT_FALSE(hitter.value);
  const engine::SeasonWar& pitcher = seasons[1];
  EXPECT_EQ(pitcher.batting.g, 1u);  // a pinch-running appearance
  EXPECT_EQ(pitcher.pitching.g, 2u);
  EXPECT_EQ(pitcher.pitching.gs, 0u);
  EXPECT_EQ(pitcher.pitching.sv, 1u);
  EXPECT_EQ(pitcher.pitching.w, 0u);
  EXPECT_EQ(pitcher.pitching.outs, 6u);
  EXPECT_EQ(pitcher.pitching.def, 0.25);
}

TEST_F(SeasonLines, AClosedYearIsReadFromItsStoredRowsOnly) {
  close_2027_for_player_1();
  // A past year: its stored rows; the war_fld without a war is no stored value.
  auto past = load_season_war(*db, 2027, 2028);
  ASSERT_EQ(past.size(), 1u);
  EXPECT_EQ(past[0].batting.pa, 150u);
  EXPECT_FALSE(past[0].value);
  // Setting war is what makes the value present. Stored thousandths become runs: -1063 is read as
  // -1.063 and the war_fld of 1200 as 1.2, while the arm value, which was not given, reads as 0.
  db->exec("UPDATE player_seasons SET war = -1063");
  past = load_season_war(*db, 2027, 2028);
  ASSERT_TRUE(past[0].value);
  EXPECT_EQ(past[0].value->war, -1.063);
  EXPECT_EQ(past[0].value->fielding_runs, 1.2);
  EXPECT_EQ(past[0].value->arm_runs, 0.0);
  // No year means all of them: one stored row for 2027 and two live players for 2028.
  EXPECT_EQ(load_season_war(*db, std::nullopt, 2028).size(), 3u);

  // One stored row closes the current year for every reader.
  db->exec("INSERT INTO player_seasons (player_id, year, program_id) VALUES (2, 2028, 1)");
  // The two stored rows remain, one for each year. Player 1's live 2028 line is gone although he
  // has no stored row for that year.
  EXPECT_EQ(load_season_war(*db, std::nullopt, 2028).size(), 2u);
  // No stored fielding rows exist for 2028, and the box lines may no longer fill in for them.
  EXPECT_TRUE(load_fielding_lines(*db, ByYear{2028}, 2028, {}).empty());
}

TEST_F(SeasonLines, FieldingLinesComeMorePlayedFirstAndRelativeToTheLeague) {
  close_2027_for_player_1();
  const FieldingLineMap raw = load_fielding_lines(*db, ByPlayer{1}, 2028, {});
  const std::vector<engine::FieldingLine>& lines = raw.at(1);
  ASSERT_EQ(lines.size(), 3u);
  // Years come in ascending order. Within 2028 short precedes catcher although it has 20 outs
  // against 27, so outs do not decide the order.
  EXPECT_EQ(lines[0].year, 2027);
  EXPECT_EQ(lines[1].position, Position::SS);
  EXPECT_EQ(lines[1].g, 2u);
  EXPECT_EQ(lines[1].outs, 20u);
  EXPECT_EQ(lines[1].a, 6u);
  EXPECT_EQ(lines[2].position, Position::C);
  // Without a context the relative values are the raw ones.
  EXPECT_EQ(lines[1].fld, 0.5);
  EXPECT_EQ(lines[1].fielding.fld, 0.5);

  LeagueContexts contexts;
  // Indexing creates a default context for 2028, so short is the one position with a league rate
  // and the others keep their raw values.
  contexts[2028].positions[engine::index_of(Position::SS)].fld = 0.01;
  const FieldingLineMap valued = load_fielding_lines(*db, ByProgramYear{1, 2028}, 2028, contexts);
  ASSERT_EQ(valued.at(1).size(), 2u);
  // The league's rate is charged for the outs played: 0.5 - 0.01 x 20 = 0.3. The raw 0.5 stays
  // available in the nested fielding record.
  EXPECT_DOUBLE_EQ(valued.at(1)[0].fld, 0.5 - 0.01 * 20);
  EXPECT_EQ(valued.at(1)[0].fielding.fld, 0.5);
  EXPECT_EQ(valued.at(1)[1].frm, 0.5);
  // The pinch runner's line carries no position and no fielding line.
  EXPECT_FALSE(valued.contains(2));
  // The remaining selectors cut the same three lines by year, by player and year, or not at all.
  EXPECT_EQ(load_fielding_lines(*db, ByYear{2027}, 2028, {}).at(1).size(), 1u);
  EXPECT_EQ(load_fielding_lines(*db, AllFielding{}, 2028, {}).at(1).size(), 3u);
  EXPECT_EQ(load_fielding_lines(*db, ByPlayerYear{1, 2028}, 2028, {}).at(1).size(), 2u);
  EXPECT_EQ(load_fielding_lines(*db, ByPlayerYear{1, 2027}, 2028, {}).at(1),
            std::vector<engine::FieldingLine>{lines[0]});
}

TEST_F(SeasonLines, AnUnknownPositionInTheBoxLinesIsADamagedSave) {
  // The changed row is the single catching line of the third game.
  db->exec("UPDATE batting_lines SET position = 'X' WHERE position = 'C'");
  try {
    load_fielding_lines(*db, ByPlayer{1}, 2028, {});
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.text(), "save file is damaged: unknown position: X");
  }
}

}  // namespace
}  // namespace hm::app
