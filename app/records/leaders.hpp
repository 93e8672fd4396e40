// The leader boards of the 30 statistics for a span and a scope: the top ten of each
// (leaders), or one statistic's whole board (leaderboard).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/object.hpp>

#include "engine/history/scope_span.hpp"
#include "engine/position.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// The one board of `leaderboard`: a catalogue key, byte for byte, in one group.
struct StatFilter {
  std::string key;
  bool pitching = false;
};

struct LeaderRow {
  std::uint64_t rank = 0;
  std::uint32_t pa = 0;
  std::uint32_t outs = 0;
  std::int64_t player_id = 0;
  std::string_view name;  // held by the groups' texts
  engine::Position position = engine::Position::DH;  // the player's current one
  std::int64_t program_id = 0;
  std::string_view school;
  std::string years;
  double value = 0;
};

struct StatBoard {
  std::string_view stat;
  std::string_view title;
  std::string_view format;
  std::vector<LeaderRow> rows;
};

struct LeaderGroups {
  std::vector<StatBoard> batting;
  std::vector<StatBoard> pitching;
  // The names and schools the rows view, each read once for every row that shows it.
  std::shared_ptr<const std::deque<std::string>> texts;
};

// Without a filter every board, each cut to ten rows; with one, that board whole. A line
// whose player or program row is missing keeps its place in the ranking but shows no row.
// Closed seasons come from the kept lines (app/records/kept_leader_lines.hpp) when they
// can be trusted, otherwise as compute_leaders_from_scratch reads them.
LeaderGroups compute_leaders(SQLite::Database& db, const engine::Span& span,
                             const engine::Scope& scope, std::int64_t current_year,
                             const std::optional<StatFilter>& filter);

// The same boards from every line read and ranked anew.
LeaderGroups compute_leaders_from_scratch(SQLite::Database& db, const engine::Span& span,
                                          const engine::Scope& scope, std::int64_t current_year,
                                          const std::optional<StatFilter>& filter);

boost::json::object serialize_leader_groups(const LeaderGroups& groups);
// The text write_reply gives for serialize_leader_groups, written straight from the boards
// (a whole board of best seasons runs to many thousand rows).
std::string write_leader_groups(const LeaderGroups& groups);

}  // namespace hm::app
