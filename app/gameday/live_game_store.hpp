// The record of the user's game in progress in live_games: both Sides as they took the
// field and every action taken so far. At most one row exists; it is inserted when the
// game starts, its actions rewritten after every call that leaves the game paused, and
// deleted with the stored result when the game ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sim/game_records.hpp"
#include "engine/sim/side.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct LiveGame {
  std::uint8_t user_side = 0;  // 0: the user's program is away; 1: at home
  std::array<engine::Side, 2> sides;  // away, home
  std::vector<engine::Action> actions;
};

// The row of the game: no row is the database's no-rows error; text that does not read,
// or a Side without exactly nine in its lineup, is the damaged-save error.
LiveGame load_live_game(SQLite::Database& db, std::int64_t game_id);

// A Side the game can be played with: nine in the lineup, else the damaged-save error.
void check_live_sides(const std::array<engine::Side, 2>& sides);

// One statement each, no transaction of their own.
void insert_live_game(SQLite::Database& db, std::int64_t game_id, std::uint8_t user_side,
                      const std::string& sides_text);
void store_live_actions(SQLite::Database& db, std::int64_t game_id,
                        const std::vector<engine::Action>& actions);
void delete_live_game(SQLite::Database& db, std::int64_t game_id);

}  // namespace hm::app
