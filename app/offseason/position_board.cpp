/*
 * Joins a program's roster to the year's training and position-change rows and turns the result
 * into JSON. The build step loads the roster, the changes and the trained ids once each, then
 * looks players up in memory, so no query is run per player. Two lookups for a single player read
 * the same tables without building a board.
 */
#include "app/offseason/position_board.hpp"

#include <unordered_map>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/stored_texts.hpp"
#include "app/world/roster_with_ratings.hpp"
#include "engine/ratings.hpp"

namespace hm::app {

namespace json = boost::json;

std::unordered_set<std::int64_t> collect_trained_players(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement q(db, "SELECT DISTINCT player_id FROM training WHERE year = ?1");
  q.bind(1, year);
  std::unordered_set<std::int64_t> out;
  while (q.executeStep()) out.insert(column_i64(q, 0));
  return out;
}

bool was_trained_this_year(SQLite::Database& db, std::int64_t player_id, std::int64_t year) {
  SQLite::Statement q(db, "SELECT EXISTS (SELECT 1 FROM training WHERE player_id = ?1 AND year = ?2)");
  q.bind(1, player_id);
  q.bind(2, year);
  // EXISTS always yields exactly one row, 0 or 1, so the result of the step needs no test.
  q.executeStep();
  return column_i64(q, 0) != 0;
}

std::optional<std::string> load_position_change(SQLite::Database& db, std::int64_t player_id, std::int64_t year) {
  SQLite::Statement q(db, "SELECT from_position FROM position_changes WHERE player_id = ?1 AND year = ?2");
  q.bind(1, player_id);
  q.bind(2, year);
  // No row means no change that year. The text is returned as stored, without a check that it
  // names a position.
  if (!q.executeStep()) return std::nullopt;
  return column_text(q, 0);
}

std::vector<PositionBoardRow> build_position_board(SQLite::Database& db, std::int64_t program_id,
                                                   std::int64_t year) {
  const ProgramRoster roster = load_roster_with_ratings(db, program_id, year);
  std::unordered_map<std::int64_t, std::string> changes;
  {
    // Reads the whole year, not just this program; ids off the roster are never looked up.
    SQLite::Statement q(db, "SELECT player_id, from_position FROM position_changes WHERE year = ?1");
    q.bind(1, year);
    while (q.executeStep()) changes.emplace(column_i64(q, 0), column_text(q, 1));
  }
  const std::unordered_set<std::int64_t> trained = collect_trained_players(db, year);

  std::vector<PositionBoardRow> out;
  out.reserve(roster.players.size());
  for (const RosterPlayer& p : roster.players) {
    if (p.class_year == "IN") continue;
    PositionBoardRow row;
    row.id = p.id;
    row.name = p.first_name + " " + p.last_name;
    row.class_year = p.class_year;
    row.potential = p.potential;
    row.listed = p.position;
    const auto change = changes.find(p.id);
    // A change row holds the position the player left, so without one his current position is also
    // the original.
    row.original = change == changes.end() ? p.position : stored_position(change->second);
    const bool pitcher = engine::is_pitcher_position(p.position);
    // The enum's order serves as a range with an exclusive end: hitters run from 0 to
    // kHitterPositionCount, pitchers from SP to kPositionCount. Entry 0 of ovr_at is thus C for a
    // hitter but SP for a pitcher, and reordering the enum would shift what the entries mean.
    const std::size_t first = pitcher ? engine::index_of(engine::Position::SP) : 0;
    const std::size_t last = pitcher ? engine::kPositionCount : engine::kHitterPositionCount;
    for (std::size_t i = first; i < last; ++i) {
      row.ovr_at.push_back(engine::overall_rating(static_cast<engine::Position>(i), p.ratings));
    }
    row.trained = trained.contains(p.id);
    out.push_back(std::move(row));
  }
  return out;
}

json::array serialize_position_board(const std::vector<PositionBoardRow>& rows) {
  json::array out;
  for (const PositionBoardRow& r : rows) {
    json::object o;
    o["id"] = r.id;
    o["name"] = r.name;
    o["class"] = r.class_year;
    o["potential"] = r.potential;
    serialize_position_entry(o, "listed", r.listed);
    serialize_position_entry(o, "original", r.original);
    json::array ovr_at;
    for (std::int32_t v : r.ovr_at) ovr_at.push_back(v);
    o["ovr_at"] = std::move(ovr_at);
    o["trained"] = r.trained;
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
