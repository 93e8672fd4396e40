// The titles the user's program won in each save: the wall of pennants of the main menu.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

// In sort order.
enum class PennantKind : std::uint8_t { national, cws, tournament, conference };

struct Pennant {
  std::string series_name;
  PennantKind kind = PennantKind::national;
  std::int64_t year = 0;
  std::string school;
  std::string nickname;
  std::optional<std::string> conference;  // the title's conference, else the program's
  std::optional<std::string> primary_color;
  std::optional<std::string> secondary_color;
};

// The titles of the save's current user program, in the order: tournament titles in
// bracket order, national and cws titles by year, conference titles. Empty when no
// program is chosen. Reads whatever schema the file has; throws on any failure.
std::vector<Pennant> read_save_pennants(SQLite::Database& db);

// Every save of the folder, in listing order; a save that cannot be read gives nothing.
// Sorted stably by kind, then by year, the latest first.
std::vector<Pennant> collect_career_pennants(const std::filesystem::path& folder);

boost::json::object serialize_pennant(const Pennant& pennant);

}  // namespace hm::app
