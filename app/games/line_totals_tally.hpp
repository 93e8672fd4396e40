// The sums the kept line totals tables hold (team_line_totals, league_batting_totals,
// league_pitching_totals, player_line_totals, player_position_totals), tallied from
// finished games in memory as they are stored, and added into the tables in one upsert per
// row: what the box-line triggers add line by line, without reading the lines back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "app/games/day_game.hpp"
#include "engine/position.hpp"
#include "engine/sim/game_records.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

class LineTotalsTally {
 public:
  // The game's lines as GameResultWriter stores them: away side first, batting slots and
  // pitching sequence numbers by index.
  void add(const DayGame& game, const engine::GameResult& result);
  // Adds everything tallied into the year's rows; runs inside the caller's transaction.
  void write(SQLite::Database& db, std::int64_t year) const;
  bool empty() const { return teams_.empty(); }

 private:
  using Team = std::array<std::int64_t, 22>;
  using LeagueBatting = std::array<std::int64_t, 17>;
  using LeaguePitching = std::array<std::int64_t, 10>;
  using Player = std::array<std::int64_t, 30>;
  using Position = std::array<std::int64_t, 12>;

  // Player and program; for a position row also the position's index.
  struct Key {
    std::int64_t player = 0;
    std::int64_t program = 0;
    std::size_t position = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };

  std::map<std::int64_t, Team> teams_;
  // By position index; a position never played has no lines.
  std::array<LeagueBatting, engine::kPositionCount> league_batting_{};
  LeaguePitching league_pitching_{};
  // Looked up a few dozen times a game: hashed, and put in key order only when written.
  std::unordered_map<Key, Player, KeyHash> players_;
  std::unordered_map<Key, Position, KeyHash> positions_;
};

}  // namespace hm::app
