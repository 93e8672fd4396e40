// The promotion and relegation area's steps of a phase change. Each runs inside the
// change's transaction.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

// Promotions and relegations from the year's final conference ranks.
void decide_promotions(SQLite::Database& db, std::int64_t year);
// Every program of the year's promotions moves to its new conference.
void apply_promotions(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
