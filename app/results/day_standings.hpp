// Every program's record, RPI and RPI rank as they stood before a day of the regular season,
// and a conference's race built from two such days.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/games/season_results.hpp"
#include "engine/ranking.hpp"
#include "engine/rpi.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct DayStandings {
  std::unordered_map<std::int64_t, ProgramRecord> records;
  engine::RpiMap rpi;
  engine::RankMap ranks;
};

struct RaceRow {
  std::int64_t program_id = 0;
  std::string school;
  std::uint32_t conf_w = 0, conf_l = 0, w = 0, l = 0;
  std::uint32_t place = 0;
  std::optional<std::uint32_t> prior;  // place before, once conference play had started
};

// Played regular-season games with day < `day`. Programs without such a game are absent.
DayStandings standings_to_day(SQLite::Database& db, std::int64_t year, std::int32_t day);

ProgramRecord record_in(const std::unordered_map<std::int64_t, ProgramRecord>& records,
                        std::int64_t program_id);

// The conference's members in standing order; empty when it has none.
std::vector<std::int64_t> conference_order(SQLite::Database& db, std::int64_t conference_id,
                                           const std::unordered_map<std::int64_t, ProgramRecord>& records,
                                           const engine::RpiMap& rpi);

bool conference_play_started(const std::vector<std::int64_t>& order,
                             const std::unordered_map<std::int64_t, ProgramRecord>& records);

std::vector<RaceRow> build_race_rows(SQLite::Database& db, const std::vector<std::int64_t>& later,
                                     const std::unordered_map<std::int64_t, ProgramRecord>& records,
                                     const std::vector<std::int64_t>& earlier, bool earlier_started);

}  // namespace hm::app
