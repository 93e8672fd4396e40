// What players carry into a game day from the last week: pitchers' outings and hitters'
// appearances, read afresh from the box lines of played games. Nothing of it is stored.
#pragma once

#include <cstdint>

#include "engine/staff/day_lineup.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// How many days before a game day still weigh on its players: the logs are read from the
// game day less this.
inline constexpr std::int32_t kWorkloadWindow = 6;

// Every pitcher's (day, pitches) in the year's played games from first_day on, in the
// order day, game id, order of entry. Callers pass the game day less six.
engine::PitchLogs load_pitch_log(SQLite::Database& db, std::int64_t year, std::int32_t first_day);

// Every hitter's appearances in the year's played games from first_day on, in the order
// day, game id, batting slot, each with its seeded load factor. A stored position that is
// no position code weighs as none.
engine::AppearanceLists load_appearances(SQLite::Database& db, std::int64_t year,
                                         std::int32_t first_day);

}  // namespace hm::app
