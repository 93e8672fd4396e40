// The programs as the schedule swaps show them: poll rank, power and distance from the
// user's campus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

// Fields in the order of the JSON keys.
struct SwapTeam {
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;           // the conference's abbreviation
  std::optional<std::int64_t> rank;  // the year's preseason poll; none without a row
  std::optional<double> power;      // stored tenths / 10; none with rank
  double miles = 0.0;               // from the user's campus, unrounded

  bool operator==(const SwapTeam&) const = default;
};

using SwapTeams = std::unordered_map<std::int64_t, SwapTeam>;

// Every program of the world, keyed by id.
SwapTeams load_swap_teams(SQLite::Database& db, std::int64_t year, std::int64_t user_program);

// Writes the SwapTeam members into `out` (shared by the candidate form).
void write_swap_team(boost::json::object& out, const SwapTeam& team);
boost::json::object serialize_swap_team(const SwapTeam& team);

}  // namespace hm::app
