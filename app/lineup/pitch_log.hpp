// Pitcher readiness on a game day, worked out afresh from the pitching lines of the
// seven days that end with it. Nothing of it is ever stored.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/sim/readiness.hpp"
#include "engine/sim/side.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Pitcher id to his outings (day, pitches), in the order day, game id, order of entry.
using PitchLogs = std::unordered_map<std::int64_t, engine::PitchLog>;

// Every pitcher's outings in the year's played games from first_day on (callers pass the
// game day less six).
PitchLogs load_pitch_log(SQLite::Database& db, std::int64_t year, std::int32_t first_day);

// The same pitchers in the same order, each with his readiness on `day`.
std::vector<engine::Pitcher> attach_readiness(const std::vector<engine::Pitcher>& pitchers,
                                              const PitchLogs& logs, std::int32_t day);

}  // namespace hm::app
