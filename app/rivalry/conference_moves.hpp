// A program's conference standing and moves, for the invitations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace SQLite {
class Database;
}

namespace hm::app {

// First in its conference in `year`; no season row reads false.
bool was_conference_champion(SQLite::Database& db, std::int64_t program_id, std::int64_t year);

// The last year the program changed conference: this year when it has moved since its
// season was recorded, else the last season played in a conference it then left.
std::optional<std::int64_t> recent_conference_move(SQLite::Database& db, std::int64_t program_id, std::int64_t year);

// The program's conference now; "no such program" when it has no row.
std::int64_t current_conference_of_program(SQLite::Database& db, std::int64_t program_id);

std::string load_conference_abbrev(SQLite::Database& db, std::int64_t conference_id);

// While a move of the last five seasons keeps the program from being invited, the first
// year it can be again; none otherwise.
std::optional<std::int64_t> next_invite_year(SQLite::Database& db, std::int64_t program_id, std::int64_t year);

}  // namespace hm::app
