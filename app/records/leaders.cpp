#include "app/records/leaders.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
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
  std::string_view name;
  engine::Position position = engine::Position::DH;
  std::string_view school;
};

// Names of the players and schools of the programs the rows show, each read at most once
// per call into texts that the groups keep; a row shows only when both rows are there.
class NameCache {
 public:
  explicit NameCache(SQLite::Database& db)
      : db_(db),
        player_(db, "SELECT first_name, last_name, position FROM players WHERE id = ?1"),
        program_(db, "SELECT school FROM programs WHERE id = ?1"),
        texts_(std::make_shared<std::deque<std::string>>()) {}

  std::optional<Named> get(std::int64_t player_id, std::int64_t program_id) {
    std::optional<Player>& player = player_of(player_id);
    if (!player) return std::nullopt;
    const std::optional<std::string_view>& school = school_of(program_id);
    if (!school) return std::nullopt;
    // The position is read only for a row that shows, as a damaged one stops the reply.
    if (!player->position) player->position = stored_position(player->position_text);
    return Named{player->name, *player->position, *school};
  }

  // Reads the players of a board's rows ahead: one pass over the players table where
  // they are many against its size (a whole board of best seasons names tens of thousands),
  // each by its id otherwise, as get() would.
  void read_ahead(const std::vector<BoardEntry>& entries) {
    // In id order, to walk beside the table's rows, which come in the same order.
    std::vector<std::int64_t> wanted;
    wanted.reserve(entries.size());
    for (const BoardEntry& entry : entries) {
      if (!players_.contains(entry.line.player_id)) wanted.push_back(entry.line.player_id);
    }
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    if (wanted.size() < kScanAtLeast) return;
    SQLite::Statement last(db_, "SELECT COALESCE(MAX(id), 0) FROM players");
    if (!last.executeStep() || wanted.size() * kScanRatio < static_cast<std::size_t>(last.getColumn(0).getInt64())) {
      return;
    }
    players_.reserve(players_.size() + wanted.size());
    auto next = wanted.begin();
    SQLite::Statement all(db_, "SELECT id, first_name, last_name, position FROM players ORDER BY id");
    while (next != wanted.end() && all.executeStep()) {
      const std::int64_t id = all.getColumn(0).getInt64();
      // Ids the table does not hold show no row, as their lookups would find.
      for (; next != wanted.end() && *next < id; ++next) players_.try_emplace(*next);
      if (next != wanted.end() && *next == id) players_.try_emplace(*next++, player_from(all, 1));
    }
    for (; next != wanted.end(); ++next) players_.try_emplace(*next);
  }

  std::shared_ptr<const std::deque<std::string>> texts() const { return texts_; }

 private:
  // A pass over the table costs about what this many lookups by id do, per row.
  static constexpr std::size_t kScanRatio = 16;
  static constexpr std::size_t kScanAtLeast = 256;

  struct Player {
    std::string_view name;
    std::string position_text;
    std::optional<engine::Position> position;
  };

  std::optional<Player>& player_of(std::int64_t id) {
    const auto [it, fresh] = players_.try_emplace(id);
    if (!fresh) return it->second;
    player_.reset();
    player_.bind(1, id);
    if (player_.executeStep()) it->second = player_from(player_, 0);
    return it->second;
  }

  // The player of a row whose first name, last name and position stand from `first` on.
  Player player_from(SQLite::Statement& q, int first) {
    const std::string& name = texts_->emplace_back(column_text(q, first) + " " + column_text(q, first + 1));
    return Player{name, column_text(q, first + 2), std::nullopt};
  }

  const std::optional<std::string_view>& school_of(std::int64_t id) {
    const auto [it, fresh] = schools_.try_emplace(id);
    if (!fresh) return it->second;
    program_.reset();
    program_.bind(1, id);
    if (program_.executeStep()) it->second = texts_->emplace_back(column_text(program_, 0));
    return it->second;
  }

  SQLite::Database& db_;
  SQLite::Statement player_;
  SQLite::Statement program_;
  std::shared_ptr<std::deque<std::string>> texts_;
  std::unordered_map<std::int64_t, std::optional<Player>> players_;
  std::unordered_map<std::int64_t, std::optional<std::string_view>> schools_;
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
  names.read_ahead(entries);
  for (const BoardEntry& entry : entries) {
    const BoardLine& line = entry.line;
    const std::optional<Named> named = names.get(line.player_id, line.program_id);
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
  groups.texts = names.texts();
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
  groups.texts = names.texts();
  return groups;
}

namespace {

// A row's keys, numbers and position, with some to spare.
constexpr std::size_t kRowRoom = 224;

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
  // Room for the whole text at once: a board of best seasons runs to many megabytes, and
  // growing to it copies them over and over.
  std::size_t room = 64;
  for (const std::vector<StatBoard>* boards : {&groups.batting, &groups.pitching}) {
    for (const StatBoard& board : *boards) {
      room += 64 + board.stat.size() + board.title.size() + board.format.size();
      for (const LeaderRow& r : board.rows) room += kRowRoom + r.name.size() + r.school.size() + r.years.size();
    }
  }
  std::string out;
  out.reserve(room);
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
