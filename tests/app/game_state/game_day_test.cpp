/*
 * Checks how the app finds the next day to play, the user's managed game on that day, and a single
 * game by filter. Each test builds a small SeasonSave by hand and passes its database to the
 * function under test; current_game_day also takes the save's row, which carries the phase and the
 * user's program. In add_game the day comes first, then the two programs, and a score marks the
 * game as played.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/game_state/game_day.hpp"
#include "app/game_state/schedule_queries.hpp"
#include "tests/app/game_state/season_save.hpp"

namespace hm::app {
namespace {

using test::SeasonSave;

TEST(NextUnplayedDay, SmallestUnplayedDayOfTheSeasonAnyStage) {
  SeasonSave save;
  EXPECT_EQ(next_unplayed_day(save.db(), SeasonSave::kYear), std::nullopt);
  save.add_game(3, 1, 2, {{5, 4}});
  // No games and only played games give the same empty answer.
  EXPECT_EQ(next_unplayed_day(save.db(), SeasonSave::kYear), std::nullopt);
  std::int64_t b = save.add_bracket("regional", "double_elim", {1, 2, 3, 4});
  save.add_game(61, 1, 2, std::nullopt, "regional", b);
  save.add_game(40, 3, 4);
  // Day 1 is the smallest unplayed day in the table, but it belongs to 2028. The answer stays 40,
  // ahead of the regional game on day 61.
  save.add_game(1, 3, 4, std::nullopt, "regular", std::nullopt, false, 2028);
  EXPECT_EQ(next_unplayed_day(save.db(), SeasonSave::kYear), 40);
}

// One row of the table below. The expected answer comes from arrange because a game's id is known
// only once it has been added.
struct Case {
  const char* what;
  const char* phase;
  std::function<std::optional<GameDay>(SeasonSave&)> arrange;  // gives the expected answer
};

TEST(CurrentGameDay, ManagedGameOnTheLeaguesDayOrAGameUnderWay) {
  const Case cases[] = {
      {"a live game counts in any phase", "development",
       [](SeasonSave& s) -> std::optional<GameDay> {
         std::int64_t g = s.add_game(5, 1, 2, std::nullopt, "regular", std::nullopt, true);
         s.add_live_game(g);
         return GameDay{g, true};
       }},
      {"managed game due today", "regular_season",
       [](SeasonSave& s) -> std::optional<GameDay> {
         // The played game on day 2 is passed over, so day 4 is the league's day. Program 1 is
         // listed second there, so either side counts as the user's.
         s.add_game(2, 1, 3, {{1, 0}}, "regular", std::nullopt, true);
         std::int64_t g = s.add_game(4, 3, 1, std::nullopt, "regular", std::nullopt, true);
         return GameDay{g, false};
       }},
      {"today's game not managed", "regular_season",
       [](SeasonSave& s) -> std::optional<GameDay> {
         s.add_game(4, 1, 2);
         return std::nullopt;
       }},
      {"the league still plays an earlier day", "regular_season",
       [](SeasonSave& s) -> std::optional<GameDay> {
         // Programs 4 and 5 still have day 3 to play, so the user's managed game on day 4 is not
         // yet due.
         s.add_game(3, 4, 5);
         s.add_game(4, 1, 2, std::nullopt, "regular", std::nullopt, true);
         return std::nullopt;
       }},
      {"two games the same day: the lower id counts (unmanaged)", "regular_season",
       [](SeasonSave& s) -> std::optional<GameDay> {
         s.add_game(4, 1, 2);
         // Managed, but added second and so given the higher id. The unmanaged game before it
         // decides the answer.
         s.add_game(4, 3, 1, std::nullopt, "regular", std::nullopt, true);
         return std::nullopt;
       }},
      {"two games the same day: the lower id counts (managed)", "regular_season",
       [](SeasonSave& s) -> std::optional<GameDay> {
         std::int64_t g = s.add_game(4, 2, 1, std::nullopt, "regular", std::nullopt, true);
         s.add_game(4, 1, 3);
         return GameDay{g, false};
       }},
      {"postseason game managed", "postseason",
       [](SeasonSave& s) -> std::optional<GameDay> {
         std::int64_t b = s.add_bracket("regional", "double_elim", {1, 2, 3, 4});
         std::int64_t g = s.add_game(61, 4, 1, std::nullopt, "regional", b, true);
         return GameDay{g, false};
       }},
      {"managed game outside the season phases", "preseason",
       [](SeasonSave& s) -> std::optional<GameDay> {
         s.add_game(0, 1, 2, std::nullopt, "regular", std::nullopt, true);
         return std::nullopt;
       }},
      {"no games left", "regular_season",
       [](SeasonSave& s) -> std::optional<GameDay> {
         s.add_game(0, 1, 2, {{2, 3}}, "regular", std::nullopt, true);
         return std::nullopt;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh save for each case, so no games or phase carry over.
    SeasonSave save;
    save.set_phase(c.phase);
    save.set_user(1);
    // Must run before the call below, which reads the games it adds.
    auto expected = c.arrange(save);
    EXPECT_EQ(current_game_day(save.db(), save.row()), expected);
  }
}

TEST(CurrentGameDay, NoneWithoutAProgram) {
  SeasonSave save;
  save.set_phase("regular_season");
  // A managed game on the league's day in the right phase, so the missing user program is the only
  // reason for an empty answer.
  save.add_game(0, 1, 2, std::nullopt, "regular", std::nullopt, true);
  EXPECT_EQ(current_game_day(save.db(), save.row()), std::nullopt);
}

TEST(QueryGames, FirstRowOfTheFilterWithItsColumns) {
  SeasonSave save;
  save.add_game(9, 2, 5, std::nullopt, "regular", std::nullopt, true);
  // Added second but played earlier, so the order by day must pick it over day 9. Program 5 is on
  // a different side in each game, so both halves of the filter are used.
  std::int64_t g = save.add_game(8, 5, 3);
  auto found = query_games(save.db(), "year = ?1 AND (home_id = ?2 OR away_id = ?2) ORDER BY day LIMIT 1",
                           SeasonSave::kYear, 5);
  EXPECT_EQ(found, (ScheduledGame{g, "regular", 5, 3, 8, false}));
  // A filter that matches no row gives an empty result.
  EXPECT_EQ(query_games(save.db(), "year = ?1 AND home_id = ?2", SeasonSave::kYear, 7), std::nullopt);
}

}  // namespace
}  // namespace hm::app
