// The user's game of the current game day, as the Game Day commands start from it.
#pragma once

#include "app/game_state/game_day.hpp"
#include "app/game_state/schedule_queries.hpp"

namespace hm::app {

struct GameRow;

// The game's row: id, stage, home and away program, day, managed flag.
using TodayGame = ScheduledGame;

struct TodaysGame {
  GameDay game_day;
  TodayGame game;
};

// The save's Game Day and its game, or the fixed message "no game today" when there is
// none or its games row is missing.
TodaysGame todays_user_game(SQLite::Database& db, const GameRow& row);

}  // namespace hm::app
