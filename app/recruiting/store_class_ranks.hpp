// Class ranks of the year's recruit class.
#pragma once

#include <cstdint>
#include <span>

#include "engine/recruiting/recruiting_world.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Ranks the recruits whose hs_class is the year with the seeded class ranking and stores
// each one's national and position rank and recruit position; no transaction of its own.
void store_class_ranks(SQLite::Database& db, std::int64_t seed, std::int64_t year);

// The same for the class as given, in id order, as it is stored.
void store_class_ranks(SQLite::Database& db, std::int64_t seed, std::span<const engine::ClassRecruit> recruits);

}  // namespace hm::app
