// One program's games of a year, seen from its side, in calendar order. The one reader of a
// program's season list: the schedule command, the schedule swaps, previews and reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

// Fields in the order of the JSON keys.
struct ProgramGame {
  std::int64_t id = 0;
  std::int32_t day = 0;
  std::int32_t week = 0;
  std::string_view weekday;  // one of the seven fixed labels
  std::string stage;
  bool home = false;
  bool conference = false;
  std::int64_t opponent_id = 0;
  std::string opponent;
  std::optional<std::uint32_t> runs_for;  // none until played
  std::optional<std::uint32_t> runs_against;
  bool managed = false;
  bool rival = false;

  bool operator==(const ProgramGame&) const = default;
};

// Every game of the year, all stages, in which the program is home or away; ordered by day,
// then game id. No games (or no such program) is an empty list.
std::vector<ProgramGame> program_schedule(SQLite::Database& db, std::int64_t program_id,
                                          std::int64_t year);

boost::json::object serialize_program_game(const ProgramGame& g);

}  // namespace hm::app
