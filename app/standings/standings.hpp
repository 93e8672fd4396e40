// A season's conference standings, computed from the stored games on every call: records,
// RPI and its ranks, schedule strength, power ratings, berth races and promotion lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/postseason/berth_status.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct StandingsPower {
  std::uint32_t rank = 0;  // national, by rating
  double rating = 0.0;
  double off = 0.0;
  double def = 0.0;
  double sos = 0.0;
  std::uint32_t sos_rank = 0;  // national, by the power sos
  double luck = 0.0;           // wins minus expected wins

  bool operator==(const StandingsPower&) const = default;
};

using WinLoss = std::pair<std::uint32_t, std::uint32_t>;

struct StandingsRow {
  std::int64_t program_id = 0;
  std::string school;
  std::uint32_t conf_w = 0;
  std::uint32_t conf_l = 0;
  std::uint32_t w = 0;  // every stage
  std::uint32_t l = 0;
  std::optional<std::uint32_t> rpi_rank;
  std::optional<std::uint32_t> rpi_prior;  // before the latest game week, regular season only
  std::optional<double> rpi;
  std::optional<std::uint32_t> sos_rank;  // 1 = hardest
  WinLoss vs_top50;
  std::uint32_t runs_for = 0;
  std::uint32_t runs_against = 0;
  std::uint32_t hits = 0;
  std::uint32_t home_runs = 0;
  std::uint32_t stolen_bases = 0;
  std::uint32_t conf_rem = 0;  // unplayed regular-season conference games
  WinLoss last10;
  std::int32_t streak = 0;  // +n wins, -n losses in a row
  std::optional<engine::BerthStatus> berth;
  std::optional<StandingsPower> power;  // none before the first game

  bool operator==(const StandingsRow&) const = default;
};

struct ConferenceStandings {
  std::int64_t conference_id = 0;
  std::string name;
  std::string abbrev;
  std::uint32_t berths = 0;  // conference-tournament spots: 0, 4 or 8
  std::optional<std::uint32_t> tier;
  std::uint32_t up = 0;    // promoted from the top at the season's end
  std::uint32_t down = 0;  // relegated from the bottom
  std::vector<StandingsRow> rows;  // standing order

  bool operator==(const ConferenceStandings&) const = default;
};

// Conferences with members: tiered ones by tier, then the others by name. Reads only.
std::vector<ConferenceStandings> build_standings(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
