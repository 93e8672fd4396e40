// The promotion and relegation area's steps of a phase change. Each runs inside the
// change's transaction.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::app {

// Promotions and relegations from the year's final conference ranks.
void decide_promotions(SQLite::Database& db, std::int64_t year);
// Every program of the year's promotions moves to its new conference.
void apply_promotions(SQLite::Database& db, std::int64_t year);

// One list per ladder conference, top first, of its programs by (conf_rank, program id);
// the map holds each conference's (conf_rank, program id) rows. Other conferences are ignored.
std::vector<std::vector<std::int64_t>> ranked_tier_programs(
    const std::vector<std::int64_t>& ladder,
    std::unordered_map<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>> by_conference);

}  // namespace hm::app
