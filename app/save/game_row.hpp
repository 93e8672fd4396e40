// The fields of the save's single `game` row that most commands start from.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/phase.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow {
  std::int64_t seed = 0;
  std::int64_t year = 0;
  engine::Phase phase = engine::Phase::preseason;
  std::optional<std::int64_t> user_program_id;  // none until the user chooses a program
};

// Reads the row anew on every call. No row is the database error "Query returned no rows";
// a phase text that is no phase is a damaged save.
GameRow load_game_row(SQLite::Database& db);

// The user's program, or the fixed message "choose a program first".
std::int64_t require_user_program(const GameRow& row);

}  // namespace hm::app
