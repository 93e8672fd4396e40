// The season awards a player won, as his page lists them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/award_kind.hpp"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

struct PlayerAward {
  std::int64_t year = 0;
  engine::AwardKind kind = engine::AwardKind::all_conference;
  std::optional<std::string> conference;  // abbreviation; none for a national award
  std::uint8_t team = 0;
  std::optional<std::string> slot;
};

// year, kind, conference abbreviation, team (0 to 255), slot. A kind text the game does not
// know reads as all_conference.
PlayerAward read_award_row(SQLite::Statement& row);

// By year, national awards before conference awards, then as stored.
std::vector<PlayerAward> load_player_awards(SQLite::Database& db, std::int64_t player_id);

}  // namespace hm::app
