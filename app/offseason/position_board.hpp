// The preseason position board of a program: each returning player's listed and original
// position, his overall at every position of his group and whether he has been trained.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <boost/json/fwd.hpp>

#include "engine/position.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct PositionBoardRow {
  std::int64_t id = 0;
  std::string name;
  std::string_view class_year;
  std::string potential;
  engine::Position listed = engine::Position::C;
  engine::Position original = engine::Position::C;  // where he was when the preseason opened
  std::vector<std::int32_t> ovr_at;  // C to DH for a hitter, SP and RP for a pitcher
  bool trained = false;
};

// In roster order, incoming signees left out. An unknown stored position or
// from_position is a damaged save.
std::vector<PositionBoardRow> build_position_board(SQLite::Database& db, std::int64_t program_id,
                                                   std::int64_t year);
boost::json::array serialize_position_board(const std::vector<PositionBoardRow>& rows);

std::unordered_set<std::int64_t> collect_trained_players(SQLite::Database& db, std::int64_t year);
bool was_trained_this_year(SQLite::Database& db, std::int64_t player_id, std::int64_t year);
// The from_position text of the player's change that year, if any.
std::optional<std::string> load_position_change(SQLite::Database& db, std::int64_t player_id, std::int64_t year);

}  // namespace hm::app
