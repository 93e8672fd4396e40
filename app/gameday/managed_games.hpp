// The games the user manages in person: the mark on a game, and playing the season up to
// the user's next game.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// Marks (on) or unmarks one unplayed game of the user's program this year, one statement.
// "choose a program first", "that game doesn't exist", "that game has been played" (another
// year's or already played), "that isn't your game", and "the game is under way" when
// unmarking the game in progress.
void set_game_managed(SQLite::Database& db, const GameRow& row, std::int64_t game_id, bool on);

// Marks the user's next game and plays every day before it and the other games of its day.
// With no next game but the program alive in the postseason, plays day after day until
// the brackets give it one (or it is out, which is no error). Each day run commits on its
// own. "there are no games to play in this phase", "no game on your schedule".
void play_to_next_game(SQLite::Database& db);

}  // namespace hm::app
