// The position a player is actually playing in a season, read from his box lines.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/position.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// His batting lines of the year's games by position (a pinch hitter's or runner's line
// without a position is not a game at any position), and his pitching appearances and
// starts; none when he plays where he is listed or too little is known. A stored position
// text that is no code is a damaged save.
std::optional<engine::Position> load_positions_played(SQLite::Database& db, std::int64_t player_id,
                                                      engine::Position listed, std::int64_t year);

}  // namespace hm::app
