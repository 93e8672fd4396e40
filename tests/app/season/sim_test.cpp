/*
 * Runs the sim command against a generated eight-program league held in memory and checks the
 * outcome with SQL on the same database. Tests compare the games that have a result with the games
 * scheduled through a day, so a run that stops early or late shows up as a different count. Other
 * tests compare whole lists of line scores to show that neither the size of the steps nor the
 * number of threads changes a result. The rest cover the postseason, refusals, managed games and
 * short rosters.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using test::count;

// Eight programs with full rosters and a generated schedule, in the regular season, the
// user at program 1.
class Sim : public ::testing::Test {
 protected:
  void SetUp() override { open(); }

  // Builds the same league from scratch on each call, so a test can play it a second time and
  // compare. Reset session.open first, then call this; db is then pointed at the new save.
  void open() {
    auto owned = test::memory_save_at_version(43);
    test::LeagueShape shape;
    shape.conference_sizes = {4, 4};
    test::build_league(*owned, shape);
    ensure_regular_season(*owned);
    owned->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
    // Taken before the move below, after which the session owns the database.
    db = owned.get();
    session.open.emplace(OpenSave{"sim", std::move(owned), {}});
  }

  // The scope is raw JSON text, so a word has to bring its own quotes: "day" with quotes,
  // {"to_week":5} without.
  test::Answer sim(const std::string& scope) {
    return test::call(session, platform, "sim", R"({"scope":)" + scope + "}");
  }
  // A refusal fails the test but does not stop it; the caller then goes on with a null value.
  json::value sim_ok(const std::string& scope) {
    const test::Answer a = sim(scope);
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  std::int64_t played() { return count(*db, "SELECT COUNT(*) FROM games WHERE home_runs IS NOT NULL"); }
  // Counts scheduled games, played or not. When played() equals this, the run covered every game
  // up to that day and none after it, as long as days are played in order.
  std::int64_t played_through(std::int32_t day) {
    return count(*db, "SELECT COUNT(*) FROM games WHERE day <= " + std::to_string(day));
  }
  // One text per finished game, its id and line score, in id order, so two runs of the same league
  // compare with a plain ==.
  std::vector<std::string> results() {
    SQLite::Statement st(*db, "SELECT id, linescore FROM games WHERE linescore IS NOT NULL ORDER BY id");
    std::vector<std::string> out;
    while (st.executeStep()) out.push_back(st.getColumn(0).getString() + " " + st.getColumn(1).getString());
    return out;
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  // Not owned: it points into the save held by session.open and dangles from the moment that is
  // reset until open() runs again.
  SQLite::Database* db = nullptr;
};

TEST_F(Sim, EachScopePlaysWhatItSays) {
  // Day 1 is the first Tuesday.
  sim_ok(R"("day")");
  // Eight programs make four games on a full day.
  EXPECT_EQ(played(), played_through(1));
  EXPECT_EQ(played(), 4);
  // From Friday, "week" plays Friday to Sunday.
  sim_ok(R"("week")");
  EXPECT_EQ(played(), played_through(6));
  // To week 5: every game through day 27, none of week 5.
  sim_ok(R"({"to_week":5})");
  EXPECT_EQ(played(), played_through(27));
  const std::int64_t before = played();
  // Week 3 would end the run on day 7 * 3 - 8 = 13, already behind day 27. That is no error: the
  // call answers with the present state, week 5, and plays nothing.
  const json::value state = sim_ok(R"({"to_week":3})");
  EXPECT_EQ(played(), before);
  EXPECT_EQ(state.at("week").as_int64(), 5);
  // The largest 32-bit number gives an end held at INT32_MAX, so this plays out the schedule. The
  // 224 games are 56 for each of eight programs on average (224 * 2 / 8), and the phase does not
  // change by itself.
  EXPECT_EQ(sim_ok(R"({"to_week":4294967295})").at("can_advance").as_bool(), true);
  EXPECT_EQ(played(), 224);
  EXPECT_EQ(sim_ok(R"("phase")").at("phase").as_string(), "regular_season");
}

TEST_F(Sim, EveryGameStoresBoxLinesAndTheUsersGamesTheirPlays) {
  sim_ok(R"("phase")");
  // Looks for games lacking either the home side's batting lines or the away side's pitching
  // lines; one of each is enough to show that both kinds are written.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games g WHERE NOT EXISTS (SELECT 1 FROM batting_lines b "
                       "WHERE b.game_id = g.id AND b.program_id = g.home_id) OR NOT EXISTS "
                       "(SELECT 1 FROM pitching_lines p WHERE p.game_id = g.id AND p.program_id = g.away_id)"),
            0);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE linescore IS NULL OR home_runs = away_runs"), 0);
  // Equal counts alone could hide a swap of one game for another, so the next check rules out
  // stored plays in games without the user. Together they pin down exactly the user's games.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE plays IS NOT NULL"),
            count(*db, "SELECT COUNT(*) FROM games WHERE home_id = 1 OR away_id = 1"));
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE plays IS NOT NULL AND home_id <> 1 AND away_id <> 1"), 0);
  // Both sides bat nine deep and each game has one winning and one losing pitcher.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM (SELECT game_id, program_id FROM batting_lines "
                       "GROUP BY game_id, program_id HAVING COUNT(*) < 9)"),
            0);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM pitching_lines WHERE decision = 'W'"), 224);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM pitching_lines WHERE decision = 'L'"), 224);
}

TEST_F(Sim, ASeasonPlayedDayByDayEqualsOnePlayedAtOnce) {
  // Day by day, every run reads the workload back from the box lines; at once, the run
  // keeps it in memory. Both must see the same fatigue.
  for (int guard = 0; guard < 200 && played() < 224; ++guard) sim_ok(R"("day")");
  const std::vector<std::string> by_day = results();
  session.open.reset();
  open();
  sim_ok(R"("phase")");
  EXPECT_EQ(results(), by_day);
  // Without this, two empty lists would count as equal.
  EXPECT_EQ(by_day.size(), 224u);
}

TEST_F(Sim, GamesPlayedSideBySideEqualGamesPlayedOneByOne) {
  // The same 60 days with 1 and then with 4 as the first run option; the line scores must not
  // depend on it.
  run_season_days(*db, 60, std::nullopt, {1, nullptr});
  const std::vector<std::string> one_thread = results();
  session.open.reset();
  open();
  run_season_days(*db, 60, std::nullopt, {4, nullptr});
  EXPECT_EQ(results(), one_thread);
  EXPECT_EQ(one_thread.size(), static_cast<std::size_t>(played_through(60)));
}

TEST_F(Sim, PostseasonRoundsAndWeeks) {
  sim_ok(R"("phase")");
  // Playing out the phase does not leave it; advance is what moves the league on to the
  // postseason.
  ASSERT_TRUE(test::call(session, platform, "advance").ok);
  // A round ends once every bracket of the next game's stage has its champion, leaving the
  // next stage's games for later.
  sim_ok(R"("round")");
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM brackets WHERE stage = 'conference' AND champion_id IS NULL"), 0);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE stage = 'cws' AND home_runs IS NOT NULL"), 0);
  // The next stage must already have games for the check above to mean anything, and MIN(day)
  // below needs an unplayed game to find.
  ASSERT_GT(count(*db, "SELECT COUNT(*) FROM games WHERE stage = 'cws'"), 0);
  // The postseason week counts from the next unplayed day, so it covers d to d + 6 whatever
  // weekday d is.
  const std::int64_t d = count(*db, "SELECT MIN(day) FROM games WHERE home_runs IS NULL");
  sim_ok(R"("week")");
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE home_runs IS NULL AND day <= " + std::to_string(d + 6)), 0);
  const json::value state = sim_ok(R"("phase")");
  EXPECT_TRUE(state.at("can_advance").as_bool());
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM brackets WHERE stage = 'final' AND champion_id IS NOT NULL"), 1);
  // Nothing is left: every scope the phase allows answers and plays nothing.
  for (const char* scope : {R"("day")", R"("week")", R"("round")", R"("phase")"}) {
    SCOPED_TRACE(scope);
    EXPECT_TRUE(sim(scope).ok);
  }
}

TEST_F(Sim, RefusalsPlayNothing) {
  // A scope that does not fit the phase is refused: rounds belong to the postseason, weeks by
  // number to the regular season. Outside both phases the answer is the same for every scope,
  // which shows that the phase is looked at first.
  EXPECT_EQ(sim(R"("round")").text, "sim this round is only available in the postseason");
  db->exec("UPDATE game SET phase = 'postseason'");
  EXPECT_EQ(sim(R"({"to_week":3})").text, "sim to a week is only available in the regular season");
  db->exec("UPDATE game SET phase = 'preseason'");
  for (const char* scope : {R"("day")", R"("week")", R"("round")", R"("phase")", R"({"to_week":3})"}) {
    SCOPED_TRACE(scope);
    EXPECT_EQ(sim(scope).text, "there are no games to play in this phase");
  }
  db->exec("UPDATE game SET phase = 'regular_season'");
  // The user's first game becomes managed. As it falls on the first day of the league, the run is
  // refused before a single game of that day is played.
  db->exec("UPDATE games SET managed = 1 WHERE id = (SELECT MIN(id) FROM games WHERE home_id = 1 OR away_id = 1)");
  // The user's managed game is due on the league's next day.
  const bool due_today = count(*db, "SELECT MIN(day) FROM games WHERE managed = 1") ==
                         count(*db, "SELECT MIN(day) FROM games");
  ASSERT_TRUE(due_today);
  EXPECT_EQ(sim(R"("phase")").text, "today's game comes first");
  EXPECT_EQ(played(), 0);
  EXPECT_TRUE(sim(R"("month")").text.find("unknown variant `month`") != std::string::npos);
}

TEST_F(Sim, AManagedGameLaterOnStopsTheRunAfterItsDay) {
  const std::int64_t managed = count(*db, "SELECT MIN(id) FROM games WHERE day = 11 AND (home_id = 1 OR away_id = 1)");
  db->exec("UPDATE games SET managed = 1 WHERE id = " + std::to_string(managed));
  // The run plays the other games of day 11 and leaves the managed one open, hence
  // played_through(11) - 1. The state it answers with names that game as the one waiting.
  const json::value state = sim_ok(R"("phase")");
  EXPECT_EQ(played(), played_through(11) - 1);
  EXPECT_EQ(count(*db, "SELECT home_runs IS NULL FROM games WHERE id = " + std::to_string(managed)), 1);
  EXPECT_EQ(state.at("game_day").at("game_id").as_int64(), managed);
}

TEST_F(Sim, AShortRosterIsToppedUpWithWalkOns) {
  // Program 5 keeps five hitters and no pitcher.
  db->exec("UPDATE players SET status = 'departed' WHERE program_id = 5 AND id NOT IN "
           "(SELECT id FROM players WHERE program_id = 5 AND position NOT IN ('SP', 'RP') LIMIT 5)");
  // Runs through day 7 * 3 - 8 = 13, so program 5 takes the field more than once. The roster still
  // ends at nine hitters and one pitcher: walk-ons stay on it and are not added anew for each
  // game.
  sim_ok(R"({"to_week":3})");
  EXPECT_EQ(played(), played_through(13));
  const std::int64_t rostered = count(*db, "SELECT COUNT(*) FROM players WHERE program_id = 5 AND status = 'rostered'");
  EXPECT_EQ(rostered, 10);  // four hitters and one pitcher joined
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM players WHERE program_id = 5 AND status = 'rostered' AND "
                       "position IN ('SP', 'RP')"),
            1);
}

}  // namespace
}  // namespace hm::app
