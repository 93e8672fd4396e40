// The offseason area's steps of a phase change. Each runs inside the change's transaction.
#pragma once

#include <cstdint>
#include <optional>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// The program at which the user's head coach was evaluated in the year, or none.
std::optional<std::int64_t> previous_user_program(SQLite::Database& db,
                                                  std::optional<std::int64_t> user_program,
                                                  std::int64_t year);
// Keeps only the kept program's box lines of the year that has just ended.
void prune_old_box_lines(SQLite::Database& db, std::int64_t year,
                         std::optional<std::int64_t> kept_program);
// The preseason training picks of every program but the user's.
void run_ai_training_picks(SQLite::Database& db, const GameRow& row);
// Every rostered senior or older leaves.
void depart_seniors(SQLite::Database& db, std::int64_t year);
// The yearly development of every rostered player.
void develop_players(SQLite::Database& db, const GameRow& row);

}  // namespace hm::app
