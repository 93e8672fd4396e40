// Every regular-season game of one week across the league, played or not, for the
// Scoreboard.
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

// Fields in the order of the JSON keys; the six result fields are none until played.
struct NationalGame {
  std::int64_t id = 0;
  std::int32_t day = 0;
  std::int32_t week = 0;
  std::string_view weekday;
  std::int64_t home_id = 0;
  std::string home;
  std::int64_t away_id = 0;
  std::string away;
  std::optional<std::uint32_t> home_runs, away_runs, home_hits, away_hits, home_errors,
      away_errors;
  bool conference = false;
  bool rival = false;
};

// The games of `week` (1 to 14) of the year by day, then id; any other week has none and
// reads nothing.
std::vector<NationalGame> load_national_games(SQLite::Database& db, std::int64_t year,
                                              std::int32_t week);

boost::json::array serialize_national_games(const std::vector<NationalGame>& games);

}  // namespace hm::app
