/*
 * Reads programs from a save and gives each a team overall, the rounded mean over its rostered
 * players. The whole directory sums all rostered players in one pass, grouped by program, and then
 * looks each program up in that map. A single entry runs a query over its own players instead.
 * Both ways share the select text, the summing and the rounding, so a program shows the same
 * overall on either path.
 */
#include "app/world/program_directory.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <string>
#include <unordered_map>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/read_ratings.hpp"
#include "app/save/stored_texts.hpp"
#include "engine/ratings.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

struct OverallSum {
  std::int64_t sum = 0;
  std::int64_t count = 0;
};

// `first` must bring its own trailing comma, and each column in it moves position one to the
// right, which the caller passes on to add_overall. Both arguments become SQL text, so values
// belong in bound parameters.
std::string overall_select(std::string_view first, std::string_view where) {
  return "SELECT " + std::string(first) + "position, " + std::string(engine::hitting_columns) + ", " +
         std::string(engine::pitching_columns) + " FROM players WHERE " + std::string(where);
}

// Adds the player of the row, his position at `column` and his ratings after it.
void add_overall(OverallSum& s, SQLite::Statement& players, int column) {
  const engine::Position position = stored_position(column_text(players, column));
  const engine::Ratings ratings = read_ratings(players, column + 1, position);
  s.sum += engine::overall_rating(position, ratings);
  ++s.count;
}

std::unordered_map<std::int64_t, OverallSum> team_overall_sums(SQLite::Database& db) {
  std::unordered_map<std::int64_t, OverallSum> sums;
  // The program id takes column 0, so position sits at column 1. A program enters the map only
  // with its first player, so every sum in it has a count of at least one.
  SQLite::Statement players(db, overall_select("program_id, ", "status = 'rostered'"));
  while (players.executeStep()) add_overall(sums[column_i64(players, 0)], players, 1);
  return sums;
}

// Needs a count above zero, since 0/0 is NaN and clamp would hand that on to the cast. Halves
// round away from zero: a sum of 125 over 2 players is 62.5 and gives 63.
std::int32_t mean_overall(const OverallSum& s) {
  const double mean = std::round(static_cast<double>(s.sum) / static_cast<double>(s.count));
  return static_cast<std::int32_t>(std::clamp(mean, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                              static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// Left without WHERE or ORDER BY so that each caller can append its own. The inner join drops a
// program whose conference has no row.
constexpr const char* kEntrySql =
    "SELECT p.id, p.school, p.nickname, c.abbrev, p.city, p.state, p.prestige, "
    "p.primary_color, p.secondary_color FROM programs p "
    "JOIN conferences c ON c.id = p.conference_id";

// The indexes follow the column order of kEntrySql. team_ovr stays 0 for the caller to fill in.
ProgramDirectoryEntry read_entry(SQLite::Statement& programs) {
  ProgramDirectoryEntry e;
  e.id = column_i64(programs, 0);
  e.school = column_text(programs, 1);
  e.nickname = column_text(programs, 2);
  e.conference = column_text(programs, 3);
  e.city = column_text(programs, 4);
  e.state = column_text(programs, 5);
  e.prestige = column_i64(programs, 6);
  e.colors = {column_text(programs, 7), column_text(programs, 8)};
  return e;
}

}  // namespace

std::vector<ProgramDirectoryEntry> load_program_directory(SQLite::Database& db) {
  const auto sums = team_overall_sums(db);
  std::vector<ProgramDirectoryEntry> out;
  SQLite::Statement programs(db, std::string(kEntrySql) + " ORDER BY p.school");
  while (programs.executeStep()) {
    // The reference holds only until the next emplace_back, which may move the entries.
    ProgramDirectoryEntry& e = out.emplace_back(read_entry(programs));
    const auto sum = sums.find(e.id);
    // A program without rostered players is not in the map and keeps 0.
    if (sum != sums.end()) e.team_ovr = mean_overall(sum->second);
  }
  return out;
}

std::int32_t program_team_overall(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement players(db, overall_select("", "program_id = ?1 AND status = 'rostered'"));
  players.bind(1, program_id);
  OverallSum sum;
  while (players.executeStep()) add_overall(sum, players, 0);
  return sum.count == 0 ? 0 : mean_overall(sum);
}

std::optional<ProgramDirectoryEntry> load_program_entry(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement program(db, std::string(kEntrySql) + " WHERE p.id = ?1");
  program.bind(1, program_id);
  // No row means no such program, while a program without players still gives an entry, with
  // overall 0.
  if (!program.executeStep()) return std::nullopt;
  ProgramDirectoryEntry e = read_entry(program);
  e.team_ovr = program_team_overall(db, program_id);
  return e;
}

json::object serialize_directory_entry(const ProgramDirectoryEntry& e) {
  json::object out;
  out["id"] = e.id;
  out["school"] = e.school;
  out["nickname"] = e.nickname;
  out["conference"] = e.conference;
  out["city"] = e.city;
  out["state"] = e.state;
  out["prestige"] = e.prestige;
  out["team_ovr"] = e.team_ovr;
  serialize_colors_entry(out, e.colors);
  return out;
}

}  // namespace hm::app
