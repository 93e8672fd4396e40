// What players carry into a game day from the last week: pitchers' outings and hitters'
// appearances, read afresh from the box lines of played games. Nothing of it is stored.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/staff/day_lineup.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// How many days before a game day still weigh on its players: the logs are read from the
// game day less this.
inline constexpr std::int32_t kWorkloadWindow = 6;

// Every pitcher's (day, pitches) in the year's played games from first_day on, in the
// order day, game id, order of entry. Callers pass the game day less six. With `players`
// only theirs are read: a caller building a few teams need not read the whole league's.
engine::PitchLogs load_pitch_log(SQLite::Database& db, std::int64_t year, std::int32_t first_day,
                                 const std::vector<std::int64_t>* players = nullptr);

// Every hitter's appearances in the year's played games from first_day on, in the order
// day, game id, batting slot, each with its seeded load factor. A stored position that is
// no position code weighs as none. `players` as above.
engine::AppearanceLists load_appearances(SQLite::Database& db, std::int64_t year,
                                         std::int32_t first_day,
                                         const std::vector<std::int64_t>* players = nullptr);

// The ids of every player of the rosters, for the filters above.
std::vector<std::int64_t> roster_player_ids(const std::vector<const engine::GameRoster*>& rosters);

}  // namespace hm::app
