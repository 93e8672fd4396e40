// Loading the recruiting world from the save: programs with their returning players,
// staffs and clubhouse, the current class and this year's pitch gains.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/colors.hpp"
#include "engine/recruiting/recruiting_world.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

// Reads only, in one pass of a handful of queries; any database failure ends it, and a
// position text that is no position is a damaged save.
engine::RecruitingWorld load_recruiting_world(SQLite::Database& db);

// load_recruiting_world, or the world kept from an earlier call on this connection while
// nothing it is built from has been written since (app/db/write_watch.hpp).
std::shared_ptr<const engine::RecruitingWorld> kept_recruiting_world(SQLite::Database& db);

// One row of "SELECT id, school, prestige, lat, lon, state, roster_limit, primary_color,
// secondary_color FROM programs"; its lists start empty.
engine::RecruitingProgram load_program_row(SQLite::Statement& row);

// Two optional colour columns from `first`; NULL reads as "#5a5f66".
engine::Colors read_school_colors(SQLite::Statement& row, int first);

// The year's class (hs_class = year, stars set), every status, by ascending id.
std::vector<engine::ClassRecruit> load_class(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
