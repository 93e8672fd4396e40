// Programs' rostered players as games use them: hitters and pitchers apart, ratings as
// real numbers, every hitter rested and every pitcher ready until the day's condition and
// readiness are worked out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string_view>

#include "engine/staff/lineup_types.hpp"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

// Program id to roster (hitters listed C to DH and pitchers listed SP or RP, each in
// ascending player id); a program with no rostered player has no entry.
using GameRosters = std::unordered_map<std::int64_t, engine::GameRoster>;

// The rostered players of one program, or of every program when none is given. Ratings
// are stored tenths over ten (553 reads 55.3). An unknown position text is the
// damaged-save error; a null rating of the player's own kind a database error.
GameRosters load_rostered_players(SQLite::Database& db, std::optional<std::int64_t> program);

// One program's rostered players at a time, as load_rostered_players reads them, the
// statement prepared once: for a caller that needs a few programs of many.
class RosterReader {
 public:
  explicit RosterReader(SQLite::Database& db);
  ~RosterReader();
  RosterReader(const RosterReader&) = delete;
  RosterReader& operator=(const RosterReader&) = delete;

  // Empty when the program has no rostered player.
  engine::GameRoster read(std::int64_t program);

 private:
  std::unique_ptr<SQLite::Statement> st_;
};

// One program's roster; the fixed message "no roster" when it has no rostered player.
engine::GameRoster load_program_roster(SQLite::Database& db, std::int64_t program);

// "L" is left, "S" switch, any other text right.
engine::Hand read_hand(std::string_view text);

}  // namespace hm::app
