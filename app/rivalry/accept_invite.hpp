// accept_invite: the user's program joins a conference that invited it this year.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// Moves the program into `conference_id` and the invitation's swap into the program's old
// conference, accepts that invitation and declines the year's other open ones, in one
// transaction. Only during Season Review.
void accept_conference_invite(SQLite::Database& db, const GameRow& row, std::int64_t conference_id);

}  // namespace hm::app
