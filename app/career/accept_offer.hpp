// Taking a job offer during Season Review, and the lapse of the year's open conference
// invitations that goes with leaving a program.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// Every open invitation of the year becomes declined.
void decline_open_invites(SQLite::Database& db, std::int64_t year);

// Moves the user's head coach to the offering program in one transaction: his hire terms,
// the user's program, the offer statuses and invitations; the old and new programs'
// lineup cards and depth charts and the starred recruits are cleared. Refuses outside
// Season Review, without a program and for an offer that is not open.
void accept_job_offer(SQLite::Database& db, const GameRow& row, std::int64_t program_id);

}  // namespace hm::app
