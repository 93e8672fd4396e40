// The player sections of the season preview: the Opening Day lineup and staff, who left,
// who arrived, who returns and how much of last season's value, and the offseason risers,
// each player with a short line of last season's statistics.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/position.hpp"
#include "engine/stats/season_lines.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct PreviewPlayer {
  std::int64_t id = 0;
  std::string name;
  engine::Position position = engine::Position::DH;
  std::string class_year;  // a class-year code or "--"
  std::uint32_t ovr = 0;
  std::string line;  // last season's line, "Freshman" or "Did not play"
  std::optional<double> war;  // last season's, for the program; none without a line

  bool operator==(const PreviewPlayer&) const = default;
};

struct PreviewSlot {
  std::string slot;  // "1".."9"; "Fri", "Sat", "Sun", "Tue", "SU", "CL"
  PreviewPlayer player;

  bool operator==(const PreviewSlot&) const = default;
};

struct Newcomer {
  std::int64_t id = 0;
  std::string name;
  engine::Position position = engine::Position::DH;
  std::uint32_t ovr = 0;
  std::optional<std::int32_t> stars;
  std::string potential;

  bool operator==(const Newcomer&) const = default;
};

struct Breakout {
  std::int64_t id = 0;
  std::string name;
  engine::Position position = engine::Position::DH;
  std::uint32_t before = 0;
  std::uint32_t after = 0;

  bool operator==(const Breakout&) const = default;
};

struct RosterSections {
  std::uint32_t returning = 0;  // rostered players neither incoming nor freshmen
  std::vector<Newcomer> newcomers;       // best overall first
  std::vector<PreviewPlayer> departures;  // most WAR first
  std::optional<double> war_returning;   // 0-1; none when last season's WAR is 0.5 or less
  std::vector<PreviewSlot> lineup;
  std::vector<PreviewSlot> staff;
  std::vector<Breakout> breakouts;  // the three biggest gains of last offseason
};

// Year Y is the season previewed; last season is Y - 1. Reads only. Fails as the lineup
// view does for a program that cannot field a team.
RosterSections build_roster_sections(SQLite::Database& db, std::int64_t program_id,
                                     std::int64_t year);

// ".312 · 12 HR · 45 RBI".
std::string batting_line_text(const engine::BattingLine& line);
// "3.45 ERA · 87.1 IP · 92 SO", or "... · 12 SV" with more than four saves.
std::string pitching_line_text(const engine::PitchingLine& line);

}  // namespace hm::app
