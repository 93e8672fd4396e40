// Stored awards and finalists as the award views show them: winner, program, scope and a
// short stat summary of the winning season.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include "app/records/award_stat_lines.hpp"
#include "engine/award_kind.hpp"
#include "engine/colors.hpp"
#include "engine/position.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct AwardEntry {
  std::int64_t year = 0;
  engine::AwardKind kind = engine::AwardKind::player_of_year;
  std::optional<std::int64_t> conference_id;
  std::optional<std::string> conference;  // abbreviation
  std::int64_t team = 1;
  std::optional<std::string> slot;
  std::int64_t player_id = 0;
  std::string name;
  engine::Position position = engine::Position::DH;  // listed
  std::string class_text;
  std::int64_t program_id = 0;
  std::string school;
  std::string nickname;
  engine::Colors colors;
  std::string line;
  std::string face_key;
  ExtraStats extra_stats;
};

// Which rows are read: the awards (with their team and slot) or the finalists (team 1, no
// slot).
enum class AwardTable { awards, finalists };

// The rows' selection, by the parameters in order: one year; one program; one year, national
// or of one conference; the national player, pitcher and freshman of every year (no
// parameters).
enum class AwardFilter { year, program, year_and_conference, national_singles };

// In year order, national before conference rows, conferences by tier and name, then as
// stored. A kind or position text the game does not know is a damaged save.
std::vector<AwardEntry> load_award_entries(SQLite::Database& db, AwardTable table,
                                           AwardFilter filter,
                                           const std::vector<std::int64_t>& parameters);

boost::json::array serialize_award_entry(const std::vector<AwardEntry>& entries);
boost::json::value award_entries_reply(const std::vector<AwardEntry>& entries);

}  // namespace hm::app
