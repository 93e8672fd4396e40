// The Mount Rushmore area's step of the season close.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

// The year's candidates by scope (national, each conference, each program), handed on to
// the booster step. The Rushmore area gives it its members.
struct RushmoreCandidates {};

// Scores the players whose careers are over and carves the year's faces.
RushmoreCandidates refresh_rushmore_faces(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
