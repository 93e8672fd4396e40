// One program's rostered players with their ratings, under its directory entry.
#pragma once

#include <cstdint>
#include <vector>

#include "app/world/program_directory.hpp"
#include "app/world/roster_player.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

inline constexpr const char* kNoSuchProgram = "that program doesn't exist";

struct ProgramRoster {
  ProgramDirectoryEntry program;
  std::vector<RosterPlayer> players;  // by position (C first, RP last), then overall, best first
};

// The fixed message "that program doesn't exist" for an id that names no program.
ProgramRoster load_roster_with_ratings(SQLite::Database& db, std::int64_t program_id, std::int64_t year);

}  // namespace hm::app
