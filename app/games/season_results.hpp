// One year's played games, read once: every program's won-lost record and the games seen
// from each side (the input of the RPI). Its counting rules are the season's.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/rpi.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct ProgramRecord {
  std::int32_t w = 0;
  std::int32_t l = 0;
  std::int32_t conf_w = 0;
  std::int32_t conf_l = 0;

  bool operator==(const ProgramRecord&) const = default;
};

struct SeasonResults {
  // Only programs with a played game; a missing record reads as four zeros.
  std::unordered_map<std::int64_t, ProgramRecord> records;
  // Two entries per played game, the home team's first, games in id order so that every
  // sum built on them (the RPI above all) comes out the same on every run.
  std::vector<engine::PlayedGame> games;
};

// Every stage counts in w and l; only games flagged conference in conf_w and conf_l.
SeasonResults load_season_results(SQLite::Database& db, std::int64_t year);

// Counts one played game into the records and appends its two entries, the home team's
// first. Readers that pass the year's games in id order get load_season_results' result.
void add_played_game(SeasonResults& results, std::int64_t home, std::int64_t away,
                     bool home_won, bool conference);

// The program's record, or four zeros.
ProgramRecord record_of(const SeasonResults& results, std::int64_t program_id);

}  // namespace hm::app
