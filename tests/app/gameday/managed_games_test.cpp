/*
 * Drives the commands play_next_game and set_managed through the fixture and checks both their
 * JSON answers and the rows they leave in the games table. The user's program is id 1 throughout,
 * and a game counts as unplayed while its home_runs is NULL. Commands go through the fixture's
 * helpers: ok for an expected success, error for an expected refusal and run where either may
 * come. Each test first puts the save into the state it needs, by commands or by direct SQL, then
 * reads it back with count.
 */
#include <gtest/gtest.h>

#include "tests/app/gameday/gameday_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using test::count;

using ManagedGames = test::GameDayLeague;

// The earliest game of program 1 that meets the condition, with the lower id first on a shared
// day. The condition is pasted in after AND without parentheses, so one that contains OR must
// bring its own.
std::int64_t user_game(SQLite::Database& db, const std::string& where) {
  return count(db, "SELECT id FROM games WHERE (home_id = 1 OR away_id = 1) AND " + where +
                       " ORDER BY day, id LIMIT 1");
}

TEST_F(ManagedGames, PlayNextGameStopsOnTheUsersNextGame) {
  // Both values are read before the command runs, because playing games changes which rows have no
  // score.
  const std::int64_t next = user_game(*db, "home_runs IS NULL");
  const std::int64_t day = count(*db, "SELECT day FROM games WHERE id = " + std::to_string(next));
  const json::value state = ok("play_next_game");
  // The whole game_day object is compared, so an extra key in it would fail the test as well.
  EXPECT_EQ(state.at("game_day"), json::parse(R"({"game_id":)" + std::to_string(next) + R"(,"started":false})"));
  // Every earlier day and the day's other games are played; the user's game is not.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE home_runs IS NULL AND day < " + std::to_string(day)), 0);
  // The one game left on that day is the user's own, so the count is 1 and not 0.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE home_runs IS NULL AND day = " + std::to_string(day)), 1);
  // Stopping on the game also marks it as managed, with no set_managed call.
  EXPECT_EQ(count(*db, "SELECT managed FROM games WHERE id = " + std::to_string(next)), 1);
  // Asked again, it plays nothing more.
  const std::int64_t played = count(*db, "SELECT COUNT(*) FROM games WHERE home_runs IS NOT NULL");
  // The second call must name the same game, and the count of played games below must stay as it
  // was.
  EXPECT_EQ(ok("play_next_game").at("game_day"), state.at("game_day"));
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE home_runs IS NOT NULL"), played);
}

TEST_F(ManagedGames, MarksAndTheirRefusals) {
  const std::int64_t mine = user_game(*db, "home_runs IS NULL");
  const std::int64_t theirs =
      count(*db, "SELECT id FROM games WHERE home_id <> 1 AND away_id <> 1 LIMIT 1");
  // Builds the arguments with a bare true or false, so the command gets a JSON boolean and not a
  // string.
  const auto set = [&](std::int64_t id, bool on) {
    return R"({"gameId":)" + std::to_string(id) + R"(,"on":)" + (on ? "true" : "false") + "}";
  };
  EXPECT_EQ(ok("set_managed", set(mine, true)).at("phase"), "regular_season");
  EXPECT_EQ(count(*db, "SELECT managed FROM games WHERE id = " + std::to_string(mine)), 1);
  ok("set_managed", set(mine, false));
  EXPECT_EQ(count(*db, "SELECT managed FROM games WHERE id = " + std::to_string(mine)), 0);

  // Giving the game a score turns it into a played one. This has to follow the mark and unmark
  // checks above, which need it unplayed.
  db->exec("UPDATE games SET home_runs = 1, away_runs = 0 WHERE id = " + std::to_string(mine));
  // A game of another year, with program 1 in it, is refused with the same message as a played
  // one.
  const std::int64_t other_year = test::insert_game(*db, 3, 1, 2, std::nullopt, false, 2026);
  struct Case {
    std::int64_t id;
    const char* message;
  };
  // Each row reaches a different reason for refusal; 999999 stands for an id that no game has.
  const Case cases[] = {{999999, "that game doesn't exist"},
                        {mine, "that game has been played"},
                        {other_year, "that game has been played"},
                        {theirs, "that isn't your game"}};
  for (const Case& c : cases) {
    // Adds the game id to a failure message, since all the cases share one assertion.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(error("set_managed", set(c.id, true)), c.message);
  }
  db->exec("UPDATE game SET user_program_id = NULL");
  // The same game was refused above as not the user's. Without a user program the answer changes,
  // so the missing program is reported ahead of ownership.
  EXPECT_EQ(error("set_managed", set(theirs, true)), "choose a program first");
}

TEST_F(ManagedGames, TheLiveGameCanBeMarkedButNotUnmarked) {
  // The game must be started first, since both answers below depend on it being live.
  const std::int64_t id = start().at("game_id").as_int64();
  const auto set = [&](const char* on) {
    return R"({"gameId":)" + std::to_string(id) + R"(,"on":)" + on + "}";
  };
  // Marking a live game again succeeds and reports it as started; only taking the mark away is
  // refused.
  EXPECT_EQ(ok("set_managed", set("true")).at("game_day").at("started"), true);
  EXPECT_EQ(error("set_managed", set("false")), "the game is under way");
  EXPECT_EQ(count(*db, "SELECT managed FROM games WHERE id = " + std::to_string(id)), 1);
}

TEST_F(ManagedGames, PlayNextGameOutsideTheSeasonOrAfterTheLastGame) {
  // Only the phase changes here. The schedule still has games, so the refusal comes from the phase
  // alone.
  db->exec("UPDATE game SET phase = 'preseason'");
  EXPECT_EQ(error("play_next_game"), "there are no games to play in this phase");
  db->exec("UPDATE game SET phase = 'regular_season'");
  // Program 1's games are all played; the standing is none outside the postseason.
  db->exec("UPDATE games SET home_runs = 2, away_runs = 1 WHERE home_id = 1 OR away_id = 1");
  EXPECT_EQ(error("play_next_game"), "no game on your schedule");
}

// The postseason: a finished bracket game of the user adds the next round's games, and
// play_next_game waits through days on which the user's next game does not exist yet.
TEST_F(ManagedGames, PostseasonGamesAdvanceTheBrackets) {
  // Plays out the current phase so that advance can move on to the postseason.
  ok("sim", R"({"scope":"phase"})");
  ASSERT_EQ(ok("advance").at("phase"), "postseason");
  const std::int64_t before = count(*db, "SELECT COUNT(*) FROM games WHERE stage <> 'regular'");
  // With no bracket games the loop below would prove nothing, so the test stops here.
  ASSERT_GT(before, 0);
  int managed = 0;
  // The bound ends the test if the command never reports the end of the user's run.
  for (int guard = 0; guard < 40; ++guard) {
    const test::Answer next = run("play_next_game");
    if (!next.ok) {
      // This refusal is the only one allowed, and it means the user's program has no further game.
      EXPECT_EQ(next.text, "no game on your schedule");
      break;
    }
    if (json::parse(next.text).at("game_day").is_null()) break;  // put out on the way
    start();
    const json::value end = sim("end");
    EXPECT_TRUE(end.at("state").at("over").as_bool());
    // A finished game must leave no live rows behind, or the next start would not begin from a
    // clean state.
    EXPECT_EQ(live_rows(), 0);
    ++managed;
  }
  // Fails if program 1 never played a postseason game, which would leave the checks around it
  // empty.
  EXPECT_GT(managed, 0);
  EXPECT_GT(count(*db, "SELECT COUNT(*) FROM games WHERE stage <> 'regular'"), before);
  // Each game finished in the loop must be stored with its mark, its score and its plays, so the
  // number of such rows equals the loop's own count.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM games WHERE managed = 1 AND home_runs IS NOT NULL "
                       "AND stage <> 'regular' AND plays IS NOT NULL"),
            managed);
}

}  // namespace
}  // namespace hm::app
