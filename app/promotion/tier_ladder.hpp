// The ladder of a league with promotion and relegation: its tiered conferences, top first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::app {

// Conference ids in ascending tier; empty in a league without tiers.
std::vector<std::int64_t> tiered_conference_ids(SQLite::Database& db);

// Conference id to its rung, 0 at the top; one entry per tiered conference, so the size is
// the ladder's length.
std::unordered_map<std::int64_t, std::size_t> tier_index_by_conference(SQLite::Database& db);

}  // namespace hm::app
