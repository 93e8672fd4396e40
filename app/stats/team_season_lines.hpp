// One program's player statistics of one year, summed from its box lines, with WAR, and
// the fielding rows of its hitters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/stats/season_lines.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// `position` is the listed position as stored in players.
struct HitterSeasonLine {
  std::int64_t player_id = 0;
  std::string name;
  std::string position;
  double war = 0;
  engine::BattingLine line;
};

// WAR from pitching alone; line.fip_base is the FIP constant times innings pitched.
struct PitcherSeasonLine {
  std::int64_t player_id = 0;
  std::string name;
  std::string position;
  double war = 0;
  engine::PitchingLine line;
};

struct TeamFieldingRow {
  std::int64_t player_id = 0;
  std::string name;
  engine::FieldingLine line;
};

// batting by plate appearances, pitching by outs (most first); fielding by position code,
// then defensive outs (most first), without DH rows.
struct TeamSeasonLines {
  std::vector<HitterSeasonLine> batting;
  std::vector<PitcherSeasonLine> pitching;
  std::vector<TeamFieldingRow> fielding;
};

// Read-only. Box lines only: a closed year is complete only where they were kept.
TeamSeasonLines team_season_lines(SQLite::Database& db, std::int64_t program_id, std::int64_t year);

}  // namespace hm::app
