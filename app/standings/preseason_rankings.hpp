// The preseason poll: frozen once a year when the preseason opens, read back by the poll,
// the season preview and the history.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/preview/team_strength.hpp"
#include "engine/season_finish.hpp"

namespace SQLite {
class Database;
}
namespace boost::json {
class object;
}

namespace hm::app {

// The program's season the year before the poll.
struct PollLastSeason {
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  std::optional<std::uint32_t> rpi_rank;
  engine::SeasonFinish finish = engine::SeasonFinish::none;

  bool operator==(const PollLastSeason&) const = default;
};

struct PollRow {
  std::uint32_t rank = 0;
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;  // abbreviation of the conference it played in that year
  std::int64_t prestige = 0;  // today's, not the poll's
  double power = 0.0;
  engine::TeamStrength units;
  std::optional<PollLastSeason> last;

  bool operator==(const PollRow&) const = default;
};

// In the preseason of a year without a poll, ranks every rostered program by team rating
// (staff lineups for all) plus (prestige - 50) x 0.04 and stores rank, rating and units
// in tenths, all in one transaction. Any other time it writes nothing.
void freeze_preseason_rankings(SQLite::Database& db);

// The year's poll in rank order; empty when the year has none.
std::vector<PollRow> load_poll_rows(SQLite::Database& db, std::int64_t year);

// Adds "units": [lineup, defense, rotation, bullpen] to an object being built.
void serialize_units(boost::json::object& out, const engine::TeamStrength& units);

// A value in tenths, halves away from zero; NaN is 0 and the ends of the range clamp.
std::int64_t to_tenths(double value);

}  // namespace hm::app
