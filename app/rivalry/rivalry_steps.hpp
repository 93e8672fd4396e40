// The rivalries area's step of the season close.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

// Rivalry heat from the year's meetings, and the rivalries list rebuilt.
void update_rivalry_heat(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
