// The last step of world creation: freshmen who came out of the game's own recruiting.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

// Runs init_finances on the save, then plays the previous year's recruiting cycle in an
// in-memory copy of the save and replaces the library freshmen (hs_class = year - 1) with
// the players the copy signed. Called by build_world after its commit.
void seed_initial_rosters(SQLite::Database& db, std::int64_t seed, std::int32_t year);

}  // namespace hm::app
