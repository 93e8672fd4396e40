#include "app/records/leaders.hpp"

#include <array>
#include <cmath>
#include <map>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/reply_json.hpp"
#include "app/records/kept_boards.hpp"
#include "app/records/leader_lines.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/stored_texts.hpp"
#include "engine/history/stat_boards.hpp"
#include "engine/history/stat_definitions.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

struct Named {
  std::string name;
  engine::Position position = engine::Position::DH;
  std::string school;
};

// Names of (player, program) pairs, each read at most once per call; a pair without rows
// is remembered as missing.
class NameCache {
 public:
  explicit NameCache(SQLite::Database& db)
      : query_(db,
               "SELECT p.first_name, p.last_name, p.position, g.school FROM players p, programs g "
               "WHERE p.id = ?1 AND g.id = ?2") {}

  const std::optional<Named>& get(std::int64_t player_id, std::int64_t program_id) {
    const auto [it, fresh] = cache_.try_emplace({player_id, program_id});
    if (!fresh) return it->second;
    query_.reset();
    query_.bind(1, player_id);
    query_.bind(2, program_id);
    if (query_.executeStep()) {
      it->second = Named{column_text(query_, 0) + " " + column_text(query_, 1),
                         stored_position(column_text(query_, 2)), column_text(query_, 3)};
    }
    return it->second;
  }

 private:
  SQLite::Statement query_;
  std::map<std::pair<std::int64_t, std::int64_t>, std::optional<Named>> cache_;
};

json::array serialize_stat_boards(const std::vector<StatBoard>& boards) {
  json::array out;
  for (const StatBoard& b : boards) {
    json::object o;
    o["stat"] = b.stat;
    o["title"] = b.title;
    o["format"] = b.format;
    json::array rows;
    for (const LeaderRow& r : b.rows) {
      json::object row;
      row["rank"] = r.rank;
      row["pa"] = r.pa;
      row["outs"] = r.outs;
      row["player_id"] = r.player_id;
      row["name"] = r.name;
      serialize_position_entry(row, "position", r.position);
      row["program_id"] = r.program_id;
      row["school"] = r.school;
      row["years"] = r.years;
      row["value"] = std::isfinite(r.value) ? json::value(r.value) : json::value(nullptr);
      rows.push_back(std::move(row));
    }
    o["rows"] = std::move(rows);
    out.push_back(std::move(o));
  }
  return out;
}

// Rows of one ranked board, named; a line whose player or program is gone shows no row.
StatBoard named_board(const engine::StatDefinition& stat, const std::vector<BoardEntry>& entries, NameCache& names) {
  StatBoard board{stat.key, stat.title, stat.format, {}};
  board.rows.reserve(entries.size());
  for (const BoardEntry& entry : entries) {
    const BoardLine& line = entry.line;
    const std::optional<Named>& named = names.get(line.player_id, line.program_id);
    if (!named) continue;
    board.rows.push_back({entry.rank, line.pa, line.outs, line.player_id, named->name, named->position,
                          line.program_id, named->school, engine::leader_years(line.first_season, line.last_season),
                          line.value});
  }
  return board;
}

}  // namespace

LeaderGroups compute_leaders_from_scratch(SQLite::Database& db, const engine::Span& span,
                                          const engine::Scope& scope, std::int64_t current_year,
                                          const std::optional<StatFilter>& filter) {
  const std::vector<engine::LeaderLine> lines = load_leader_lines(db, span, scope, current_year);
  NameCache names(db);
  LeaderGroups groups;
  std::vector<BoardEntry> entries;
  for (const engine::StatDefinition& stat : engine::stat_definitions) {
    if (filter && (stat.key != filter->key || stat.pitching != filter->pitching)) continue;
    entries.clear();
    for (const engine::RankedLine& ranked : engine::rank_stat_board(lines, stat, !filter)) {
      entries.push_back({board_line(lines[ranked.line], ranked.value, ranked.line), ranked.rank});
    }
    (stat.pitching ? groups.pitching : groups.batting).push_back(named_board(stat, entries, names));
  }
  return groups;
}

LeaderGroups compute_leaders(SQLite::Database& db, const engine::Span& span,
                             const engine::Scope& scope, std::int64_t current_year,
                             const std::optional<StatFilter>& filter) {
  const std::optional<std::vector<RankedBoard>> kept = rank_kept_boards(db, span, scope, current_year, filter);
  if (!kept) return compute_leaders_from_scratch(db, span, scope, current_year, filter);
  NameCache names(db);
  LeaderGroups groups;
  for (const RankedBoard& ranked : *kept) {
    const engine::StatDefinition& stat = engine::stat_definitions[ranked.stat];
    (stat.pitching ? groups.pitching : groups.batting).push_back(named_board(stat, ranked.entries, names));
  }
  return groups;
}

namespace {

void write_boards(std::string& out, const std::vector<StatBoard>& boards) {
  // Each position's text as the reply writes it, made once.
  static const std::array<std::string, engine::kPositionCount> positions = [] {
    std::array<std::string, engine::kPositionCount> texts;
    for (std::size_t i = 0; i < engine::kPositionCount; ++i) {
      texts[i] = write_reply(serialize_position(static_cast<engine::Position>(i)));
    }
    return texts;
  }();
  out += '[';
  for (std::size_t b = 0; b < boards.size(); ++b) {
    const StatBoard& board = boards[b];
    if (b > 0) out += ',';
    out += "{\"stat\":";
    append_json_string(out, board.stat);
    out += ",\"title\":";
    append_json_string(out, board.title);
    out += ",\"format\":";
    append_json_string(out, board.format);
    out += ",\"rows\":[";
    for (std::size_t i = 0; i < board.rows.size(); ++i) {
      const LeaderRow& r = board.rows[i];
      if (i > 0) out += ',';
      out += "{\"rank\":";
      append_json_integer(out, r.rank);
      out += ",\"pa\":";
      append_json_integer(out, r.pa);
      out += ",\"outs\":";
      append_json_integer(out, r.outs);
      out += ",\"player_id\":";
      append_json_integer(out, r.player_id);
      out += ",\"name\":";
      append_json_string(out, r.name);
      out += ",\"position\":";
      out += positions[static_cast<std::size_t>(r.position)];
      out += ",\"program_id\":";
      append_json_integer(out, r.program_id);
      out += ",\"school\":";
      append_json_string(out, r.school);
      out += ",\"years\":";
      append_json_string(out, r.years);
      out += ",\"value\":";
      append_json_double(out, r.value);
      out += '}';
    }
    out += "]}";
  }
  out += ']';
}

}  // namespace

std::string write_leader_groups(const LeaderGroups& groups) {
  std::string out;
  out += "{\"batting\":";
  write_boards(out, groups.batting);
  out += ",\"pitching\":";
  write_boards(out, groups.pitching);
  out += '}';
  return out;
}

json::object serialize_leader_groups(const LeaderGroups& groups) {
  json::object o;
  o["batting"] = serialize_stat_boards(groups.batting);
  o["pitching"] = serialize_stat_boards(groups.pitching);
  return o;
}

}  // namespace hm::app
