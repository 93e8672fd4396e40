#pragma once
#include <cstdint>
#include <optional>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// The game the user manages in person today.
struct GameDay {
  std::int64_t game_id = 0;
  bool started = false;  // under way (in live_games), or due today and not yet started

  bool operator==(const GameDay&) const = default;
};

// A game under way, in any phase; otherwise, in the regular season or postseason, the user's
// next unplayed game (lowest day, then id) when it is marked managed and falls on the
// league's next unplayed day, so every earlier day of the league has been played. Read-only.
std::optional<GameDay> current_game_day(SQLite::Database& db, const GameRow& row);

}  // namespace hm::app
