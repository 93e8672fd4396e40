// The day runner: plays the save's unplayed games day by day in calendar order, up to a
// last day, the way the staff would set both teams, and lets the brackets advance after
// every day. One call is one transaction.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/games/day_game.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Where a run spent its time, for the benchmark; sides and simulation are summed over the
// threads that did them.
struct DayRunTimes {
  std::chrono::nanoseconds sides{0};     // building both sides of every game
  std::chrono::nanoseconds simulate{0};  // playing the games
  std::chrono::nanoseconds store{0};     // writing results and box lines
  std::chrono::nanoseconds commit{0};    // rebuilding dropped indexes and committing
  std::uint64_t games = 0;
};

struct DayRunOptions {
  std::size_t threads = 0;  // 0: default_sim_threads(); 1: everything on the caller
  DayRunTimes* times = nullptr;
  // Play the next day on the pool while this one is written: in the regular season while
  // its results are, in the postseason while its box lines are, once its scores have moved
  // the brackets on. The results are the same either way; off, each day waits for the one
  // before.
  bool pipeline = true;
};

// Plays every unplayed game from the next unplayed day through last_day (inclusive).
// Stops after a day that holds a game the user manages in person (that game itself is
// never played here) and, when a stage is given, after the first day following which no
// bracket of that stage is open. Games the user's program plays keep their plays. With
// nothing left to play it returns at once without a transaction; any error rolls back
// every game of the run. Games of a day in which no program plays twice are independent:
// their sides are built and played on a few threads, with the same results as one by
// one; every statement runs on the calling thread. A run long enough to add more box
// lines than the save holds rebuilds the line tables' player indexes once, before its
// commit, instead of growing them row by row.
void run_season_days(SQLite::Database& db, std::int32_t last_day,
                     const std::optional<std::string>& stage, const DayRunOptions& options = {});

// The day's unplayed games in ascending id.
std::vector<DayGame> load_day_games(SQLite::Database& db, std::int64_t year, std::int32_t day);

// Whether a bracket of the stage still has no champion this year.
bool stage_has_open_bracket(SQLite::Database& db, std::int64_t year, const std::string& stage);

}  // namespace hm::app
