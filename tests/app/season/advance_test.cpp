/*
 * Drives the season's phase change through the "advance" command on an in-memory save and checks
 * its refusals, the rows it leaves behind and its rollback when a step fails. Results are written
 * into games by SQL, and advance_postseason is called after each day so that the brackets can go
 * on. The tests read the database through the connection the session owns. A user program has to
 * be set before the first change, and a season phase needs its games played before it can be left.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/save/game_row.hpp"
#include "app/season/phase_change.hpp"
#include "app/season/postseason_run.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using test::count;

// The phase walk with games played by hand: every unplayed game is won by the home side.
class Advance : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = test::memory_save_at_version(43);
    test::LeagueShape shape;
    shape.conference_sizes = {4, 4};
    shape.roster_size = 0;
    test::build_league(*owned, shape);
    // The pointer is taken before the save moves into the session. From then on the session owns
    // the connection and db just looks into it, so replacing session.open during a test would
    // leave db dangling.
    db = owned.get();
    session.open.emplace(OpenSave{"walk", std::move(owned), {}});
  }

  test::Answer advance() { return test::call(session, platform, "advance"); }
  std::string phase() { return db->execAndGet("SELECT phase FROM game").getString(); }
  std::int64_t year() { return db->execAndGet("SELECT year FROM game").getInt64(); }

  // Goes day by day and not over the whole table at once, because a day's results can let
  // advance_postseason add games for later days. MIN(day) is null when no unplayed game is left,
  // which ends the loop; the cap of 300 passes stops a run that never gets there.
  void play_everything() {
    for (int guard = 0; guard < 300; ++guard) {
      auto day = db->execAndGet("SELECT MIN(day) FROM games WHERE home_runs IS NULL");
      if (day.isNull()) return;
      db->exec("UPDATE games SET home_runs = 3, away_runs = 2 WHERE home_runs IS NULL AND day = " +
               day.getString());
      advance_postseason(*db, load_game_row(*db));
    }
  }

  // Every phase played through until the game stands in `target`.
  void walk_to(const std::string& target) {
    // Recruiting needs its weeks ended before it can be left; in a phase without open games
    // play_everything returns at once. Twenty passes are more than the nine phases need, so a
    // target that is never reached ends in the failing check below.
    for (int guard = 0; guard < 20 && phase() != target; ++guard) {
      if (phase() == "recruiting") {
        for (int week = 1; week <= 4; ++week) ASSERT_TRUE(test::call(session, platform, "end_recruiting_week").ok);
        // Week 5 means that signing still has to be finished by its own command.
        if (count(*db, "SELECT recruiting_week FROM game") == 5) {
          ASSERT_TRUE(test::call(session, platform, "finish_signing").ok);
        }
      }
      play_everything();
      const test::Answer a = advance();
      ASSERT_TRUE(a.ok) << a.text;
    }
    ASSERT_EQ(phase(), target);
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;
};

TEST_F(Advance, RefusalsNameThePhaseAndWriteNothing) {
  EXPECT_EQ(advance().text, "choose a program first");
  EXPECT_EQ(phase(), "preseason");
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games"), 0);

  db->exec("UPDATE game SET user_program_id = 1");
  test::Answer a = advance();
  ASSERT_TRUE(a.ok) << a.text;
  // Leaving the preseason makes the year's schedule when it is missing.
  EXPECT_EQ(json::parse(a.text).at("phase").as_string(), "regular_season");
  // Eight programs play 56 games each and every game counts for two of them: 8 * 56 / 2 = 224.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE stage = 'regular'"), 224);

  EXPECT_EQ(advance().text, "finish the regular season first");
  // Games left open late in the season are enough for a refusal: here those from day 90 on have no
  // result yet.
  db->exec("UPDATE games SET home_runs = 1, away_runs = 0 WHERE day < 90");
  EXPECT_EQ(advance().text, "finish the regular season first");
  play_everything();
  ASSERT_TRUE(advance().ok);
  EXPECT_EQ(phase(), "postseason");
  EXPECT_EQ(advance().text, "the postseason isn't over");

  // These phases are asked for directly, since this test walks no further than the postseason.
  EXPECT_EQ(refusal_message(engine::Phase::recruiting), "finish signing first");
  EXPECT_EQ(refusal_message(engine::Phase::postseason_wrap), "take a job first");
  EXPECT_EQ(refusal_message(engine::Phase::class_rankings), "not yet");
}

TEST_F(Advance, WalksAllNinePhasesIntoTheNextYear) {
  db->exec("UPDATE game SET user_program_id = 3");
  ASSERT_TRUE(advance().ok);
  play_everything();
  ASSERT_TRUE(advance().ok);
  EXPECT_EQ(phase(), "postseason");
  // Entering the postseason seeds the conference tournaments and their first games.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM brackets WHERE stage = 'conference' AND first_day = 99"), 2);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE stage = 'conference'"), 4);
  play_everything();
  ASSERT_TRUE(advance().ok);
  EXPECT_EQ(phase(), "postseason_wrap");
  // Leaving the postseason closes the year, with one row for each of the eight programs and a
  // single champion among them.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM seasons WHERE year = 2027"), 8);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM seasons WHERE finish = 'champion'"), 1);

  const char* expected[] = {"program_investment", "roster_attrition", "recruiting"};
  for (const char* p : expected) {
    ASSERT_TRUE(advance().ok);
    EXPECT_EQ(phase(), p);
  }
  EXPECT_EQ(count(*db, "SELECT recruiting_week FROM game"), 1);
  EXPECT_EQ(advance().text, "finish signing first");
  // Four pitching weeks, then the staff signs the rest.
  for (int week = 1; week <= 4; ++week) ASSERT_TRUE(test::call(session, platform, "end_recruiting_week").ok);
  if (count(*db, "SELECT recruiting_week FROM game") == 5) ASSERT_TRUE(test::call(session, platform, "finish_signing").ok);
  // Counts the programs whose roster isn't exactly 34, so zero means that recruiting filled all
  // eight, although the league began with no players.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM programs p WHERE (SELECT COUNT(*) FROM players x WHERE "
                       "x.program_id = p.id AND x.status = 'rostered') <> 34"),
            0);
  ASSERT_TRUE(advance().ok);
  EXPECT_EQ(phase(), "class_rankings");
  ASSERT_TRUE(advance().ok);
  EXPECT_EQ(phase(), "development");
  // Both counters are checked in one query: the sum is zero once week and wave are cleared.
  EXPECT_EQ(count(*db, "SELECT recruiting_week + signing_wave FROM game"), 0);
  EXPECT_EQ(year(), 2027);

  const test::Answer turn = advance();
  ASSERT_TRUE(turn.ok) << turn.text;
  EXPECT_EQ(phase(), "preseason");
  EXPECT_EQ(year(), 2028);
  // The new year's schedule exists before the reply is read.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE year = 2028 AND stage = 'regular'"), 224);
  const json::value state = json::parse(turn.text);
  EXPECT_EQ(state.at("year").as_int64(), 2028);
  EXPECT_EQ(state.at("next_day").as_int64(), 1);
  EXPECT_EQ(state.at("week").as_int64(), 1);
}

TEST_F(Advance, AFailingStepRollsTheWholeChangeBack) {
  db->exec("UPDATE game SET user_program_id = 1");
  ASSERT_TRUE(advance().ok);
  play_everything();
  ASSERT_TRUE(advance().ok);
  play_everything();
  // The close writes seasons rows and prestige for programs 1 to 7 before 8 fails.
  db->exec("CREATE TRIGGER fail_close BEFORE UPDATE OF prestige ON programs WHEN NEW.id = 8 "
           "BEGIN SELECT RAISE(ABORT, 'close failed'); END");
  // RAISE(ABORT) undoes just the statement that fired it, so the rows written before program 8 go
  // away only because the whole change is one transaction. The sum is taken here to be compared
  // after the failure.
  const std::int64_t prestige = count(*db, "SELECT SUM(prestige) FROM programs");
  const test::Answer a = advance();
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "database error: close failed");
  EXPECT_EQ(phase(), "postseason");
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM seasons"), 0);
  EXPECT_EQ(count(*db, "SELECT SUM(prestige) FROM programs"), prestige);

  // The same command now goes through, so the failed try left neither an open transaction nor
  // half-made rows in its way.
  db->exec("DROP TRIGGER fail_close");
  ASSERT_TRUE(advance().ok);
  EXPECT_EQ(phase(), "postseason_wrap");
}

TEST_F(Advance, TheNewYearRemovesTheClosedYearsLinesInAStepOfItsOwn) {
  db->exec("UPDATE game SET user_program_id = 1");
  walk_to("development");
  // Lines of the closed year: one game of the user's program, one of two others.
  for (std::int64_t p = 1; p <= 3; ++p) test::add_player(*db, 9000 + p, p, "SS");
  // The first game stays because the user's program 1 plays in it. Program 2 has lines in both
  // games, so the removal has to choose by game and not by the program of a line.
  const std::int64_t kept = test::add_game(*db, 2027, 1, 2);
  const std::int64_t gone = test::add_game(*db, 2027, 2, 3);
  for (const auto& [game, a, b] : {std::tuple{kept, 1, 2}, std::tuple{gone, 2, 3}}) {
    for (std::int64_t p : {a, b}) {
      test::add_batting(*db, {.game = game, .player = 9000 + p, .program = p, .position = "SS", .pa = 4, .h = 1});
      test::add_pitching(*db, {.game = game, .player = 9000 + p, .program = p, .outs = 27});
    }
  }
  db->exec("UPDATE players SET status = 'departed' WHERE id > 9000");  // no ratings to rank
  db->exec("INSERT INTO player_seasons (player_id, year, program_id) VALUES (9001, 2027, 1)");
  // Read and not assumed, since SQLite's default for it depends on how the library was built.
  const std::int64_t secure_delete = count(*db, "PRAGMA secure_delete");
  // Packs two counts into one number: two batting and two pitching lines give 2 * 100 + 2 = 202.
  const auto lines_left = [&] {
    return count(*db, "SELECT COUNT(*) FROM batting_lines") * 100 + count(*db, "SELECT COUNT(*) FROM pitching_lines");
  };
  // Packs the kept totals into one figure. After the removal, programs 1 and 2 have two lines each
  // (4000), one game each (200) and one hit each (2), which gives 4202. COALESCE turns a year
  // without totals into 0.
  const char* totals = "SELECT COALESCE(SUM(lines * 1000 + games * 100 + h), 0) FROM team_line_totals WHERE year = 2027";

  // The change itself fails: the removal has been made and stays, the connection is set
  // back, and the change made again removes nothing more.
  db->exec("CREATE TRIGGER fail_turn BEFORE UPDATE OF phase ON game WHEN NEW.phase = 'preseason' "
           "BEGIN SELECT RAISE(ABORT, 'turn failed'); END");
  EXPECT_EQ(advance().text, "database error: turn failed");
  EXPECT_EQ(phase(), "development");
  EXPECT_EQ(lines_left(), 202);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM batting_lines WHERE game_id = " + std::to_string(gone)), 0);
  EXPECT_EQ(count(*db, totals), 2 * 1000 + 2 * 1000 + 2 * 100 + 2);
  // A rollback doesn't restore connection settings, so the failing path has to set both of these
  // back itself.
  EXPECT_EQ(count(*db, "PRAGMA foreign_keys"), 1);
  EXPECT_EQ(count(*db, "PRAGMA secure_delete"), secure_delete);

  db->exec("DROP TRIGGER fail_turn");
  const test::Answer turn = advance();
  ASSERT_TRUE(turn.ok) << turn.text;
  EXPECT_EQ(phase(), "preseason");
  EXPECT_EQ(lines_left(), 202);
  EXPECT_EQ(count(*db, totals), 2 * 1000 + 2 * 1000 + 2 * 100 + 2);
  EXPECT_EQ(count(*db, "PRAGMA foreign_keys"), 1);
  // The checks are on again: a line of no game is refused.
  EXPECT_THROW(test::add_batting(*db, {.game = 999999, .player = 9001, .program = 1, .position = "SS"}),
               SQLite::Exception);
}

}  // namespace
}  // namespace hm::app
