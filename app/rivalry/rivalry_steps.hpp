// The rivalries area's steps of the season close.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// Rivalry heat from the year's meetings, and the rivalries list rebuilt.
void update_rivalry_heat(SQLite::Database& db, std::int64_t year);

// The year's conference invitations to the user's program, made at the season close after
// his job offers.
void make_conference_invites(SQLite::Database& db, const GameRow& row, std::int64_t user_program);

}  // namespace hm::app
