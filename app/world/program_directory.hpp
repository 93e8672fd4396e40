// Every program of the open save with its conference, site, prestige, colours and team
// overall, read fresh on every call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

#include "engine/colors.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct ProgramDirectoryEntry {
  std::int64_t id = 0;
  std::string school;
  std::string nickname;
  std::string conference;  // the conference's abbreviation
  std::string city;
  std::string state;
  std::int64_t prestige = 0;
  std::int32_t team_ovr = 0;  // mean overall of the rostered players; 0 without any
  engine::Colors colors;
};

// In the database's order of school names. The team overalls come from one pass over
// every rostered player. An unknown position is a damaged save; a program without colours
// or a player without his position's ratings is a database error.
std::vector<ProgramDirectoryEntry> load_program_directory(SQLite::Database& db);

// One program's entry as the directory gives it, from its own row and rostered players
// only; none for an id the directory does not hold.
std::optional<ProgramDirectoryEntry> load_program_entry(SQLite::Database& db, std::int64_t program_id);
// The team overall of one program's directory entry.
std::int32_t program_team_overall(SQLite::Database& db, std::int64_t program_id);

// Keys id, school, nickname, conference, city, state, prestige, team_ovr, colors.
boost::json::object serialize_directory_entry(const ProgramDirectoryEntry& entry);

}  // namespace hm::app
