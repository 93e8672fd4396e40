// Every conference's programs in standing order, as the postseason and the season close
// need them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/season/season_results.hpp"
#include "engine/postseason/postseason_steps.hpp"
#include "engine/rpi.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Conferences in id order, each with its programs: conference winning percentage (0
// without a conference game) descending; then, only while promotion is off, overall
// winning percentage descending; then RPI (0 when absent) descending; then program id. A
// program without a record counts as 0-0. Loads the rules itself.
std::vector<engine::ConferenceStanding> conference_members_by_standing(
    SQLite::Database& db, const std::unordered_map<std::int64_t, ProgramRecord>& records,
    const engine::RpiMap& rpi);

}  // namespace hm::app
