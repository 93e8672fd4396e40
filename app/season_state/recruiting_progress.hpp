#pragma once
#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

// The game row's recruiting_week: 0 outside recruiting, 1 to 4 the pitching weeks, 5 signing,
// 6 signing done. A missing game row is the Database error "Query returned no rows".
std::int32_t load_recruiting_week(SQLite::Database& db);

// The game row's signing_wave: how many signing waves have been resolved this year.
std::int64_t load_signing_wave(SQLite::Database& db);

}  // namespace hm::app
