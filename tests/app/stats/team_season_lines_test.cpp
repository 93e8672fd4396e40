/*
 * Checks the season tables of one program, namely its hitters, pitchers and fielders, and the JSON
 * they are written as. The lines are summed from the box lines of the year, each player gets a
 * name and listed position, and the war comes from the league context of the same year. The
 * fixture sets up the awkward cases: a shortstop who also hits as DH, a second baseman playing
 * short, a pinch runner and a reliever without a decision. The serializer test starts from these
 * computed lines and overwrites the values it wants to pin.
 */
#include "app/stats/team_season_lines.hpp"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/lib/reply_json.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/season_line_json.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

using engine::Position;

// Program 1: a catcher, two shortstops (one also the DH), a pinch runner and two pitchers;
// program 2 is the opponent.
class TeamLines : public ::testing::Test {
 protected:
  void SetUp() override {
    db = test::stats_save(2027);
    test::add_player(*db, 1, 1, "C");
    test::add_player(*db, 2, 1, "SS");
    test::add_player(*db, 3, 1, "2B");
    test::add_player(*db, 4, 1, "CF");
    test::add_player(*db, 5, 1, "SP");
    test::add_player(*db, 6, 1, "RP");
    test::add_player(*db, 9, 2, "1B");
    g1 = test::add_game(*db, 2027, 1, 2);
    g2 = test::add_game(*db, 2027, 2, 1);
    // Sums over both games are twice these numbers, for example 36 outs for the starter and 54 for
    // the catcher. The opponent's hitter is there to show that lines of another program are kept
    // out.
    for (std::int64_t g : {g1, g2}) {
      test::add_batting(*db, {.game = g, .player = 1, .program = 1, .position = "C", .pa = 4, .ab = 4,
                              .h = 1, .fo = 27, .po = 8});
      test::add_batting(*db, {.game = g, .player = 9, .program = 2, .position = "1B", .pa = 4,
                              .ab = 4, .h = 2, .fo = 27});
      test::add_pitching(*db, {.game = g, .player = 5, .program = 1, .outs = 18, .h = 5, .r = 2,
                               .er = 2, .so = 6, .decision = g == g1 ? std::optional<std::string>("W")
                                                                     : std::nullopt});
      test::add_pitching(*db, {.game = g, .player = 6, .program = 1, .seq = 1, .outs = 9});
    }
    // The two shortstops share the position in the first game, with 10 and 17 outs. Player 2 has
    // more appearances but fewer outs, so the batting and fielding tables must order the pair
    // differently.
    test::add_batting(*db, {.game = g1, .player = 2, .program = 1, .position = "SS", .pa = 5,
                            .ab = 5, .h = 3, .hr = 1, .fo = 10});
    test::add_batting(*db, {.game = g2, .player = 2, .program = 1, .position = "DH", .pa = 4,
                            .ab = 4});
    test::add_batting(*db, {.game = g1, .player = 3, .program = 1, .position = "SS", .pa = 1,
                            .ab = 1, .fo = 17});
    test::add_batting(*db, {.game = g2, .player = 4, .program = 1, .position = "", .pa = 0});
  }

  std::unique_ptr<SQLite::Database> db;
  std::int64_t g1 = 0, g2 = 0;
};

TEST_F(TeamLines, HittersPitchersAndFieldersOfOneProgram) {
  const TeamSeasonLines t = team_season_lines(*db, 1, 2027);
  // Appearances per hitter are 9, 8, 1 and 0. The pinch runner stays in the batting table with
  // none and comes last.
  ASSERT_EQ(t.batting.size(), 4u);
  EXPECT_EQ(t.batting[0].player_id, 2);  // most plate appearances first
  EXPECT_EQ(t.batting[0].line.pa, 9u);
  EXPECT_EQ(t.batting[0].line.g, 2u);
  EXPECT_EQ(t.batting[0].name, "First2 Last2");
  // This is the listed position from the players table; his second game as DH does not change it.
  EXPECT_EQ(t.batting[0].position, "SS");
  EXPECT_EQ(t.batting[3].player_id, 4);
  EXPECT_EQ(t.batting[3].line.pa, 0u);

  ASSERT_EQ(t.pitching.size(), 2u);
  EXPECT_EQ(t.pitching[0].player_id, 5);
  EXPECT_EQ(t.pitching[0].line.gs, 2u);
  EXPECT_EQ(t.pitching[0].line.w, 1u);
  // Never a decision: 0, not missing.
  EXPECT_EQ(t.pitching[1].line.w + t.pitching[1].line.l + t.pitching[1].line.sv, 0u);
  EXPECT_EQ(t.pitching[1].line.gs, 0u);

  // Catchers before shortstops, the shortstop with more outs first, no DH, no pinch runner.
  ASSERT_EQ(t.fielding.size(), 3u);
  EXPECT_EQ(t.fielding[0].line.position, Position::C);
  EXPECT_EQ(t.fielding[0].line.outs, 54u);
  // Player 3 is listed at second base but appears here among the shortstops, because fielding goes
  // by the position played. His 17 outs put him ahead of player 2 with 10.
  EXPECT_EQ(t.fielding[1].player_id, 3);
  EXPECT_EQ(t.fielding[2].player_id, 2);
}

TEST_F(TeamLines, ValuesComeFromTheYearsLeague) {
  const TeamSeasonLines t = team_season_lines(*db, 1, 2027);
  const engine::LeagueContext& c = load_league_totals(*db, 2027).at(2027);
  // The starter's 36 outs are 12 innings, and with no walks, hit batters or home runs the base is
  // 12 times the league's constant. His 12 strikeouts do not enter it.
  EXPECT_DOUBLE_EQ(t.pitching[0].line.fip_base, 36 * c.fip_constant / 3.0);
  // The same value is computed again by hand, with nothing filled in but the position and the
  // pitching line, so the table must not add anything from batting or fielding to a pitcher's war.
  engine::PlayerTotals starter;
  starter.position = Position::SP;
  starter.pitching = engine::pitching_of(t.pitching[0].line);
  EXPECT_DOUBLE_EQ(t.pitching[0].war, engine::player_war(c, starter).war);
  EXPECT_NE(t.batting[0].war, 0.0);

  // A year without a league context: every value 0.
  const TeamSeasonLines none = team_season_lines(*db, 1, 2020);
  EXPECT_TRUE(none.batting.empty() && none.pitching.empty() && none.fielding.empty());
}

TEST_F(TeamLines, AListedPositionThatIsNoCodeFailsTheCall) {
  // One bad listed position fails the whole call, even though the other players of the program are
  // fine.
  db->exec("UPDATE players SET position = 'P' WHERE id = 6");
  try {
    team_season_lines(*db, 1, 2027);
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.text(), "save file is damaged: unknown position: P");
  }
}

TEST_F(TeamLines, SerializersWriteTheirKeysInOrder) {
  const TeamSeasonLines t = team_season_lines(*db, 1, 2027);
  // A copy is changed, so the expected text does not depend on the league formula that computed
  // the war.
  HitterSeasonLine h = t.batting[0];
  h.war = 1.5;
  EXPECT_EQ(write_reply(serialize_hitter_season_line(h)),
            R"({"player_id":2,"name":"First2 Last2","position":"SS","g":2,"pa":9,"ab":9,"r":0,)"
            R"("h":3,"doubles":0,"triples":0,"hr":1,"rbi":0,"bb":0,"so":0,"hbp":0,"sb":0,"cs":0,)"
            R"("sf":0,"war":1.5})");
  PitcherSeasonLine p = t.pitching[1];
  // JSON has no infinity, so a value that is not finite must be written as null.
  p.war = std::numeric_limits<double>::infinity();
  p.line.fip_base = 0.25;
  // The line's def is set to show that it stays out of the text: no key below carries the 3.
  p.line.def = 3;
  EXPECT_EQ(write_reply(serialize_pitcher_season_line(p)),
            R"({"player_id":6,"name":"First6 Last6","position":"RP","g":2,"gs":0,"w":0,"l":0,)"
            R"("sv":0,"outs":18,"h":0,"r":0,"er":0,"bb":0,"so":0,"hr":0,"hbp":0,"fip_base":0.25,)"
            R"("war":null})");

  // Both helpers append to an object that the caller owns, and the keys keep the order of the
  // calls. A missing position is written as null and an empty list as [], so the key is present in
  // either case.
  boost::json::object o;
  serialize_optional_position_entry(o, "position", std::nullopt);
  serialize_optional_position_entry(o, "zone", Position::CF);
  serialize_fielding_lines_entry(o, "none", {});
  serialize_fielding_lines_entry(o, "fielding", {t.fielding[0].line});
  EXPECT_EQ(write_reply(o),
            R"({"position":null,"zone":"CF","none":[],"fielding":[{"year":2027,"program_id":1,)"
            R"("position":"C","g":2,"pa":8,"outs":54,"po":16,"a":0,"e":0,"oaa":0.0,"fld":0.0,)"
            R"("rng":0.0,"arm":0.0,"frm":0.0}]})");
}

}  // namespace
}  // namespace hm::app
