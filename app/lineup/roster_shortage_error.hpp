// The staff's fixed message for a roster too short to field a team, with the school named.
#pragma once

#include <cstdint>

#include "app/lib/app_error.hpp"
#include "engine/staff/roster_shortage.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// "<school> has fewer than nine hitters" / "<school> has no pitcher"; a program without a
// row is a database error.
AppError roster_shortage_error(SQLite::Database& db, engine::RosterShortage shortage,
                               std::int64_t program);

// Throws that error when the roster lacks nine hitters or a pitcher.
void require_playable_roster(SQLite::Database& db, const engine::GameRoster& roster,
                             std::int64_t program);

}  // namespace hm::app
