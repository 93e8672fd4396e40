// The season close: one seasons row per program for the finished year, and every
// program's prestige moved a step toward how well its season went.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

// The first step of entering the postseason wrap; runs inside its transaction.
void close_season(SQLite::Database& db, std::int64_t year);

// round((score - before) * 0.15 + before), halves away from zero, held to 0..99 (not a
// number is 0).
std::int64_t prestige_after(double score, std::int64_t before);

}  // namespace hm::app
