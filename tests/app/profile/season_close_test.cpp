/*
 * Rolls the fixture's 2027 box lines up into season rows, fielding rows, league totals, WAR and
 * season bests, then compares the stored tables as text with literal rows or with a snapshot taken
 * earlier in the same test. The full roll-up runs once per year, because its inserts collide on a
 * second run, while the totals, WAR and bests steps can be repeated over the rows it left. Failure
 * cases wrap the roll-up in a transaction and read the tables only after that has gone out of
 * scope. Tests that need particular ties or gaps insert season rows directly, without the roll-up.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/lib/app_error.hpp"
#include "app/profile/award_backfill_steps.hpp"
#include "app/profile/season_stats_steps.hpp"
#include "app/opening/backfill_on_open.hpp"
#include "app/stats/fielding_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/league_totals_json.hpp"
#include "app/stats/season_lines.hpp"
#include "app/games/store_game_result.hpp"
#include "engine/stats/thousandths.hpp"
#include "tests/app/profile/season_close_fixture.hpp"

namespace hm::app {
namespace {

using test::SeasonClose;

// Sums run over a player's games within one program: player 2's 21 and 18 outs make 39, and
// defence of 800 and -300 makes 500. Player 3 pitched with seq 1, so he has a game pitched but no
// start.
TEST_F(SeasonClose, RollUpWritesOneSeasonPerPlayerAndProgram) {
  roll_up_player_seasons(*db, 2027);
  // Pitching-only and batting-only rows carry zeros, the two-way player one row, decisions
  // never given count 0, and the regional game counts like the others.
  EXPECT_EQ(rows("SELECT player_id, program_id, g, pa, h, hr, rbi, sb, sf, p_g, p_gs, p_w, p_l, "
                 "p_sv, p_outs, p_r, p_hbp, p_def FROM player_seasons WHERE year = 2027 "
                 "ORDER BY player_id, program_id"),
            "1,1,2,9,3,1,3,1,0,0,0,0,0,0,0,0,0,0;"
            "2,1,0,0,0,0,0,0,0,2,2,1,0,0,39,5,1,500;"
            "3,2,1,4,1,1,1,0,0,1,0,0,1,0,3,1,0,0;"
            "4,3,2,8,2,0,0,0,0,0,0,0,0,0,0,0,0,0;"
            "5,3,1,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0;"
            "6,3,1,3,3,0,0,0,0,0,0,0,0,0,0,0,0,0;"
            "6,4,1,4,1,0,1,0,1,0,0,0,0,0,0,0,0,0;");
  // The pinch runner has no fielding row; the designated hitter has one at DH.
  EXPECT_EQ(rows("SELECT player_id, program_id, position, g, pa, outs, po, a, e, oaa, fld, rng, "
                 "arm, frm FROM player_fielding ORDER BY player_id, program_id, position"),
            "1,1,2B,1,4,10,1,2,1,0,-750,0,0,0;"
            "1,1,SS,1,5,12,2,4,0,500,1500,1000,500,0;"
            "3,2,DH,1,4,0,0,0,0,0,0,0,0,0;"
            "4,3,C,2,8,54,18,0,0,0,0,0,0,2400;"
            "6,3,1B,1,3,8,8,0,0,0,0,0,0,0;"
            "6,4,1B,1,4,27,10,0,0,0,0,0,0,0;");
  // The same run stored the league totals, every WAR and the season bests.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM player_seasons WHERE war IS NULL OR war_fld IS NULL"), "0;");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM league_years WHERE year = 2027"), "1;");
  // Equal values go to the lower player id: players 1 and 6 both have 3 hits, and players 1 and 5
  // both have one steal. Nobody has a save, so p_sv gets no row instead of a zero.
  EXPECT_EQ(rows("SELECT stat, player_id, program_id, value FROM season_bests ORDER BY stat"),
            "doubles,1,1,1;h,1,1,3;hr,1,1,1;p_so,2,1,11;p_w,2,1,1;rbi,1,1,3;sb,1,1,1;");
}

TEST_F(SeasonClose, ASecondRollUpFailsAndItsTransactionLeavesTheSaveAsItWas) {
  roll_up_player_seasons(*db, 2027);
  const std::string before = rows("SELECT * FROM player_seasons") + rows("SELECT * FROM league_years") +
                             rows("SELECT * FROM season_bests");
  {
    // The transaction is never committed, so the end of this block rolls it back; the comparison
    // has to come after the closing brace.
    Transaction tx(*db);
    try {
      roll_up_player_seasons(*db, 2027);
      ADD_FAILURE();
    } catch (const SQLite::Exception& e) {
      EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(rows("SELECT * FROM player_seasons") + rows("SELECT * FROM league_years") +
                rows("SELECT * FROM season_bests"),
            before);
}

TEST_F(SeasonClose, AListedPositionThatIsNoCodeRollsTheWholeCloseBack) {
  // Player 4 has box lines in two games, so the roll-up has to deal with his listed position.
  db->exec("UPDATE players SET position = 'P' WHERE id = 4");
  {
    Transaction tx(*db);
    try {
      roll_up_player_seasons(*db, 2027);
      ADD_FAILURE();
    } catch (const AppError& e) {
      EXPECT_EQ(e.text(), "save file is damaged: unknown position: P");
    }
  }
  // Both tables were empty before the call, and two counts can only add up to zero if neither kept
  // a row.
  EXPECT_EQ(rows("SELECT (SELECT COUNT(*) FROM player_seasons) + (SELECT COUNT(*) FROM league_years)"),
            "0;");
}

TEST_F(SeasonClose, StoredValuesAreTheLiveValuesRoundedAndRerunsChangeNothing) {
  // Player 6 played first base as often for both his programs.
  const FieldingLineMap rolled = roll_up_player_seasons(*db, 2027);
  // The stored JSON lists fielding by position text.
  const engine::LeagueTotals totals =
      deserialize_league_totals(db->execAndGet("SELECT totals FROM league_years").getString());
  std::string order;
  for (const engine::Fielding& f : totals.fielding) order += std::string(engine::position_code(f.position)) + " ";
  // Text order puts digits before letters, so 1B and 2B precede C. The loop leaves a blank after
  // the last code too.
  EXPECT_EQ(order, "1B 2B C DH SS ");

  const LeagueContexts contexts = load_league_totals(*db, 2027);
  const engine::LeagueContext* context = context_of(contexts, 2027);
  ASSERT_NE(context, nullptr);
  const FieldingLineMap fielding = load_fielding_lines(*db, ByYear{2027}, 2027, contexts);
  SQLite::Statement listed(*db, "SELECT position FROM players WHERE id = ?1");
  for (const engine::SeasonWar& s : load_season_war(*db, 2027, 2027)) {
    listed.bind(1, s.player_id);
    ASSERT_TRUE(listed.executeStep());
    const engine::Position position = *engine::parse_position(listed.getColumn(0).getString());
    // SQLite refuses a new bind on a statement that has been stepped and not reset, so this must
    // come before the next player, and after the column has been read.
    listed.reset();
    // The map is keyed by player alone, so the program is passed separately below. Players 2 and 5
    // have no fielding rows and are valued with an empty list.
    const auto lines = fielding.count(s.player_id) ? fielding.at(s.player_id) : std::vector<engine::FieldingLine>{};
    const engine::PlayerValue v =
        engine::season_war_value(context, 2027, s.program_id, position, s.batting, s.pitching, lines);
    ASSERT_TRUE(s.value);
    EXPECT_EQ(to_thousandths(s.value->war), to_thousandths(v.war)) << s.player_id;
    // The live value takes the same trip through thousandths as the stored one, so the doubles can
    // be compared exactly; an unrounded live value could differ in later decimals.
    EXPECT_EQ(s.value->fielding_runs, engine::from_thousandths(to_thousandths(v.fielding_runs)));
    EXPECT_EQ(s.value->framing_runs, engine::from_thousandths(to_thousandths(v.framing_runs)));
  }

  const std::string before = rows("SELECT * FROM league_years") +
                             rows("SELECT player_id, program_id, war, war_fld, war_arm, war_frm "
                                  "FROM player_seasons ORDER BY 1, 2") +
                             rows("SELECT * FROM season_bests ORDER BY stat");
  // These two steps are rerun on their own because the full roll-up would fail on the existing
  // season rows. The fielding lines returned must also equal those the roll-up handed back.
  EXPECT_EQ(league_totals_and_war(*db, 2027), rolled);
  record_season_bests(*db, 2027);
  EXPECT_EQ(rows("SELECT * FROM league_years") +
                rows("SELECT player_id, program_id, war, war_fld, war_arm, war_frm FROM "
                     "player_seasons ORDER BY 1, 2") +
                rows("SELECT * FROM season_bests ORDER BY stat"),
            before);
}

TEST_F(SeasonClose, AYearWithoutSeasonsStoresZeroTotalsAndAMissingPlayerIsADesignatedHitter) {
  league_totals_and_war(*db, 2030);
  record_season_bests(*db, 2030);
  EXPECT_EQ(rows("SELECT totals FROM league_years WHERE year = 2030"), serialize_league_totals({}) + ";");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM season_bests"), "0;");

  // Player 99 has no row in players, which the foreign key would otherwise reject.
  db->exec("PRAGMA foreign_keys = OFF");
  db->exec("INSERT INTO player_seasons (player_id, year, program_id, g, pa, ab, h) VALUES "
           "(99, 2027, 1, 100, 600, 500, 150), (1, 2027, 1, 100, 600, 500, 150)");
  // Both rows have the same batting, program and year and no fielding, so position is all that
  // could separate their WAR. Listing player 1 at DH makes him the yardstick for the missing
  // player.
  db->exec("UPDATE players SET position = 'DH' WHERE id = 1");
  league_totals_and_war(*db, 2027);
  EXPECT_EQ(rows("SELECT COUNT(DISTINCT war) FROM player_seasons WHERE year = 2027"), "1;");
}

TEST_F(SeasonClose, OpeningAnOlderSaveStoresWhatItsClosedYearsLack) {
  roll_up_player_seasons(*db, 2027);
  const std::string closed = rows("SELECT * FROM league_years") +
                             rows("SELECT player_id, program_id, war, war_fld FROM player_seasons ORDER BY 1, 2") +
                             rows("SELECT * FROM season_bests ORDER BY stat");
  db->exec("DELETE FROM league_years");
  db->exec("DELETE FROM season_bests");
  // Only war and war_fld are blanked, and the snapshot likewise leaves out war_arm and war_frm.
  db->exec("UPDATE player_seasons SET war = NULL, war_fld = NULL");
  backfill_league_years(*db);
  EXPECT_EQ(rows("SELECT * FROM league_years") +
                rows("SELECT player_id, program_id, war, war_fld FROM player_seasons ORDER BY 1, 2") +
                rows("SELECT * FROM season_bests ORDER BY stat"),
            closed);
}

// The leaders as one query per statistic has always chosen them.
void old_season_bests(SQLite::Database& db, std::int64_t year) {
  for (const char* key : {"hr", "h", "rbi", "sb", "doubles", "p_so", "p_w", "p_sv"}) {
    // A column name cannot be bound, so the key is spliced into the text, while ?2 binds the same
    // key as the stored stat value. If no row is above zero the SELECT yields nothing, so REPLACE
    // never touches an existing leader.
    SQLite::Statement best(db, std::string("INSERT OR REPLACE INTO season_bests (year, stat, player_id, program_id, "
                                           "value) SELECT year, ?2, player_id, program_id, ") +
                                   key + " FROM player_seasons WHERE year = ?1 AND " + key + " > 0 ORDER BY " + key +
                                   " DESC, player_id LIMIT 1");
    best.bind(1, year);
    best.bind(2, key);
    best.exec();
  }
}

TEST_F(SeasonClose, SeasonBestsMatchTheLeadersOfOneQueryPerStatistic) {
  db->exec("PRAGMA foreign_keys = OFF");
  // Ties between players and between one player's two programs, values only in another
  // year, a statistic nobody has above zero, and a stored leader that stays when none is found.
  db->exec("INSERT INTO player_seasons (player_id, year, program_id, hr, h, rbi, sb, doubles, p_so, p_w) VALUES "
           "(7, 2027, 2, 4, 10, 0, 0, 2, 0, 0), (3, 2027, 1, 4, 9, 0, 0, 2, 0, 0), "
           "(5, 2027, 4, 1, 10, 6, 0, 0, 0, 0), (5, 2027, 2, 1, 10, 6, 0, 0, 0, 0), "
           "(9, 2027, 1, 0, 0, 0, 0, 0, 12, 3), (8, 2027, 3, 0, 0, 0, 0, 0, 12, 3), "
           "(2, 2028, 1, 30, 90, 60, 20, 20, 90, 9)");
  // No 2027 row inserted above has a steal, so this leader of 5 has to survive both ways of
  // choosing.
  db->exec("INSERT INTO season_bests (year, stat, player_id, program_id, value) VALUES (2027, 'sb', 1, 1, 5)");
  old_season_bests(*db, 2027);
  const std::string expected = rows("SELECT * FROM season_bests ORDER BY stat");
  // The steals row stays so that the second run starts from the same stored leader as the first.
  db->exec("DELETE FROM season_bests WHERE stat <> 'sb'");
  record_season_bests(*db, 2027);
  EXPECT_EQ(rows("SELECT * FROM season_bests ORDER BY stat"), expected);
  // Players 7 and 5 tie on 10 hits and the lower id wins; player 5's two equal rows resolve to
  // program 2, although program 4 was inserted first. Player 2's 30 homers belong to 2028 and do
  // not displace the 4 of player 3.
  EXPECT_EQ(expected, "2027,doubles,3,1,2;2027,h,5,2,10;2027,hr,3,1,4;2027,p_so,8,3,12;2027,p_w,8,3,3;"
                      "2027,rbi,5,2,6;2027,sb,1,1,5;");
}

// -1.0625 is exact in binary, so times 1000 it is a true tie at -1062.5. Away from zero gives
// -1063, where rounding to even or upwards would give -1062.
TEST(StoredValues, WarIsStoredInThousandthsRoundedHalfAwayFromZero) {
  EXPECT_EQ(to_thousandths(2.5), 2500);
  EXPECT_EQ(to_thousandths(-1.0625), -1063);
  EXPECT_EQ(engine::from_thousandths(-1063), -1.063);
}

}  // namespace
}  // namespace hm::app
