/*
 * Stores one handmade game result and reads the rows back from games, batting_lines and
 * pitching_lines. The fixture inserts a game with program 2 at home and program 1 away, and
 * result() fills both sides with different numbers so that a mix-up of sides or columns shows. The
 * remaining tests cover the optional plays, a second store of the same game, and the rounding of
 * decimals to whole thousandths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/games/store_game_result.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

using engine::GameBattingLine;
using engine::GamePitchingLine;

class StoreGameResult : public ::testing::Test {
 protected:
  void SetUp() override {
    test::LeagueShape shape;
    shape.conference_sizes = {4};
    shape.roster_size = 3;  // players 1-3 at program 1, 4-6 at program 2
    test::build_league(*db, shape);
    // The home program has the higher id, so ordering by program_id later puts the away side
    // first.
    db->exec("INSERT INTO games (id, year, day, stage, home_id, away_id) VALUES (1, 2027, 4, 'regular', 2, 1)");
  }

  // The totals agree with the line scores: 0 + 1 + 2 = 3 away and 2 + 2 = 4 at home. The home side
  // bats only eight innings, so the away pitcher has 24 outs and the home pitcher 27.
  engine::GameResult result() const {
    engine::GameResult r;
    r.away_line_score = {0, 1, 0, 0, 0, 0, 0, 0, 2};
    r.home_line_score = {2, 0, 0, 0, 0, 0, 0, 2};
    r.away_runs = 3;
    r.home_runs = 4;
    r.away_hits = 7;
    r.home_hits = 9;
    r.away_errors = 1;
    r.home_errors = 0;
    GameBattingLine starter;
    starter.player = 1;
    starter.position = engine::Position::SS;
    starter.pa = 4;
    starter.h = 2;
    // Picked for the rounding: 0.4 is stored as 400, -0.0125 is -12.5 thousandths and becomes -13,
    // and 0.0005 is 0.5 and becomes 1.
    starter.oaa = 0.4;
    starter.fld = -0.0125;
    starter.rng = 0.0005;
    GameBattingLine sub;
    sub.player = 2;
    sub.position = engine::Position::LF;
    sub.entered = engine::Entered::pinch_hitter;
    r.away_batting = {starter, sub};
    GameBattingLine home;
    home.player = 4;
    r.home_batting = {home};
    GamePitchingLine sp;
    sp.player = 3;
    sp.started = true;
    sp.outs = 24;
    sp.pitches = 101;
    sp.decision = engine::Decision::L;
    sp.def = 1.25;
    r.away_pitching = {sp};
    GamePitchingLine hp;
    hp.player = 6;
    hp.outs = 27;
    hp.decision = engine::Decision::W;
    // Player 5 is listed after player 6 on purpose: seq must follow the order of the list and not
    // the player id. He has no decision, which is stored as NULL.
    GamePitchingLine hr;
    hr.player = 5;
    r.home_pitching = {hp, hr};
    engine::Play play;
    play.batter = 1;
    play.pitcher = 6;
    r.plays = {play};
    return r;
  }

  // Each test gets its own fixture object and with it a fresh database, created before SetUp fills
  // it.
  std::unique_ptr<SQLite::Database> db = test::memory_save_at_version(43);
};

TEST_F(StoreGameResult, WritesResultLineScoreAndBoxLinesOfBothSides) {
  store_game_result(*db, {1, "regular", 2, 1, false}, result(), false);

  SQLite::Statement g(*db,
                      "SELECT away_runs, home_runs, away_hits, home_hits, away_errors, "
                      "home_errors, linescore, plays IS NULL FROM games WHERE id = 1");
  ASSERT_TRUE(g.executeStep());
  EXPECT_EQ(g.getColumn(0).getInt(), 3);
  EXPECT_EQ(g.getColumn(1).getInt(), 4);
  EXPECT_EQ(g.getColumn(2).getInt(), 7);
  EXPECT_EQ(g.getColumn(3).getInt(), 9);
  EXPECT_EQ(g.getColumn(4).getInt(), 1);
  EXPECT_EQ(g.getColumn(5).getInt(), 0);
  // A home win without a bottom of the ninth: nine numbers away, eight at home.
  EXPECT_EQ(g.getColumn(6).getString(), "0,1,0,0,0,0,0,0,2|2,0,0,0,0,0,0,2");
  // The result does hold a play; the column stays NULL because the last argument of the store call
  // is false.
  EXPECT_EQ(g.getColumn(7).getInt(), 1);

  // Ordered by program and slot, the rows come as the starter, the substitute, then the home
  // batter. The slot is the place in the batting list, starting at 0.
  SQLite::Statement b(*db,
                      "SELECT player_id, program_id, slot, position, pa, h, entered, oaa, fld, "
                      "rng FROM batting_lines ORDER BY program_id, slot");
  ASSERT_TRUE(b.executeStep());
  EXPECT_EQ(b.getColumn(0).getInt(), 1);
  EXPECT_EQ(b.getColumn(1).getInt(), 1);  // the away side is program 1
  EXPECT_EQ(b.getColumn(2).getInt(), 0);
  EXPECT_EQ(b.getColumn(3).getString(), "SS");
  EXPECT_EQ(b.getColumn(4).getInt(), 4);
  EXPECT_EQ(b.getColumn(5).getInt(), 2);
  // A starter has no entry reason, so entered is NULL; the substitute below carries its name as
  // text.
  EXPECT_TRUE(b.getColumn(6).isNull());
  EXPECT_EQ(b.getColumn(7).getInt(), 400);
  EXPECT_EQ(b.getColumn(8).getInt(), -13);
  EXPECT_EQ(b.getColumn(9).getInt(), 1);
  ASSERT_TRUE(b.executeStep());
  EXPECT_EQ(b.getColumn(2).getInt(), 1);
  EXPECT_EQ(b.getColumn(3).getString(), "LF");
  EXPECT_EQ(b.getColumn(6).getString(), "pinch_hitter");
  ASSERT_TRUE(b.executeStep());
  EXPECT_EQ(b.getColumn(1).getInt(), 2);
  // Three batters went in, so a fourth row would mean a line stored twice.
  EXPECT_FALSE(b.executeStep());

  SQLite::Statement p(*db,
                      "SELECT player_id, program_id, seq, outs, pitches, decision, def "
                      "FROM pitching_lines ORDER BY program_id, seq");
  ASSERT_TRUE(p.executeStep());
  EXPECT_EQ(p.getColumn(0).getInt(), 3);
  EXPECT_EQ(p.getColumn(4).getInt(), 101);
  EXPECT_EQ(p.getColumn(5).getString(), "L");
  EXPECT_EQ(p.getColumn(6).getInt(), 1250);
  ASSERT_TRUE(p.executeStep());
  EXPECT_EQ(p.getColumn(0).getInt(), 6);
  EXPECT_EQ(p.getColumn(2).getInt(), 0);
  EXPECT_EQ(p.getColumn(5).getString(), "W");
  ASSERT_TRUE(p.executeStep());
  EXPECT_EQ(p.getColumn(0).getInt(), 5);
  EXPECT_EQ(p.getColumn(2).getInt(), 1);
  EXPECT_TRUE(p.getColumn(5).isNull());
}

TEST_F(StoreGameResult, KeepsPlaysOnlyWhenAsked) {
  // The same game and result as above, with only the last argument turned to true. Comparing the
  // first 40 characters fixes the order and spelling of the leading keys.
  store_game_result(*db, {1, "regular", 2, 1, false}, result(), true);
  const std::string plays = db->execAndGet("SELECT plays FROM games WHERE id = 1").getString();
  EXPECT_EQ(plays.substr(0, 40), R"([{"inning":1,"top":true,"batter":1,"pitc)");
}

TEST_F(StoreGameResult, StoringAGameTwiceFailsOnTheBoxLines) {
  GameResultWriter writer(*db);
  writer.store({1, "regular", 2, 1, false}, result(), false);
  // A caller must store a game once only: the repeat throws and does not quietly replace the first
  // result.
  EXPECT_THROW(writer.store({1, "regular", 2, 1, false}, result(), false), SQLite::Exception);
}

// NaN becomes 0, and values too large for 64 bits stop at the ends of the range, because casting
// such a double to an integer is undefined in C++. 2.4994 gives 2499.4 and so 2499, the ordinary
// rounding down.
TEST(Thousandths, RoundsHalvesAwayFromZeroAndHoldsTheEnds) {
  EXPECT_EQ(to_thousandths(-0.0125), -13);
  EXPECT_EQ(to_thousandths(0.0005), 1);
  EXPECT_EQ(to_thousandths(2.4994), 2499);
  EXPECT_EQ(to_thousandths(std::nan("")), 0);
  EXPECT_EQ(to_thousandths(1e300), INT64_MAX);
  EXPECT_EQ(to_thousandths(-1e300), INT64_MIN);
}

}  // namespace
}  // namespace hm::app
