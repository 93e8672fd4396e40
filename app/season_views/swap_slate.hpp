// The user's regular season as series: one entry per Tuesday game and per run of weekend
// games against one opponent.
#pragma once

#include <cstdint>
#include <vector>

#include <boost/json/fwd.hpp>

#include "app/season_views/swap_teams.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// Fields in the order of the JSON keys.
struct SlateSeries {
  std::int64_t game_id = 0;  // the series' first game
  std::int32_t week = 0;
  bool midweek = false;  // a Tuesday game
  bool home = false;
  bool conference = false;
  std::uint32_t games = 0;
  SwapTeam opponent;

  bool operator==(const SlateSeries&) const = default;
};

// In calendar order, conference series included, in any phase. No user program is
// "choose a program first".
std::vector<SlateSeries> build_slate(SQLite::Database& db, const GameRow& row);

boost::json::array serialize_slate(const std::vector<SlateSeries>& slate);

}  // namespace hm::app
