// A player's career season by season and program: his closed seasons, then the live year
// summed from its box lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/stats/season_lines.hpp"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

struct CareerLine {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::string school;
  std::string_view class_text;  // "FR" to "SR" in his first to fourth season, else "--"
  engine::BattingLine batting;
  engine::PitchingLine pitching;  // fip_base 0 as loaded
  double war = 0;                 // 0 as loaded
};

// A closed-season row: year, program id, school, the fifteen batting counts from column 3
// and the pitching counts and def from column 18.
CareerLine read_career_line(SQLite::Statement& row, std::int64_t hs_class);

// Closed seasons by year (one year's programs by id). When none of them is the current
// year, the current year follows from its box lines, one line per program by id; a
// program he only pitched for has an all-zero batting part, and the other way round.
std::vector<CareerLine> load_career_lines(SQLite::Database& db, std::int64_t player_id,
                                          std::int64_t current_year, std::int64_t hs_class);

}  // namespace hm::app
