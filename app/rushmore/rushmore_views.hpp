// The read side of Mount Rushmore: one mountain, the user's school's candidates and the
// faces a season's carving added. Nothing here writes.
#pragma once

#include <cstdint>

#include <boost/json/value.hpp>

#include "engine/history/scope_span.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// {faces, next, events, editable, seasons}: the faces in candidate order, the next five
// qualified candidates who are not on it and were not pushed off by a pick, and its log
// newest first.
boost::json::value rushmore_mountain(SQLite::Database& db, const engine::Scope& scope);

// Every candidate of the user's program mountain, in candidate order; "choose a program
// first" without a program.
boost::json::value rushmore_candidates_view(SQLite::Database& db);

// The automatic additions of `year` to the national, the user's conference's and the user's
// program's mountains, each with his place among the mountain's current faces.
boost::json::value rushmore_carvings(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
