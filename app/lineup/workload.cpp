/*
 * Loads the recent pitching and batting lines that bear on a game day, grouped by player. Both
 * loaders share one query builder and one binder, which must agree: ?1 is the year, ?2 the first
 * day, and ?3 exists only when a player list is given. Rows are read by column index, so the
 * column lists and the reading loops have to change together.
 */
#include "app/lineup/workload.hpp"

#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"

namespace hm::app {

namespace {

constexpr const char* kPitchColumns = "SELECT l.player_id, g.day, l.pitches ";
// Indexes 0 to 5 are player, day, position, whether entered is null, game id and the save's seed,
// which repeats on each row.
constexpr const char* kAppearanceColumns =
    "SELECT l.player_id, g.day, l.position, l.entered IS NULL, g.id, "
    "(SELECT seed FROM game WHERE id = 1) ";
// The leading space separates this from the join text before it. Games without a home_runs value
// are left out.
constexpr const char* kWindow = " WHERE g.year = ?1 AND g.day >= ?2 AND g.home_runs IS NOT NULL";

// The whole league's lines of the window, or only the players' (their ids bound as one
// JSON array text in ?3), found through their index: the CROSS JOINs keep that order.
std::string window_sql(const char* columns, const char* lines, const char* order,
                       const std::vector<std::int64_t>* players) {
  const std::string table(lines);
  const std::string from =
      players == nullptr
          ? "FROM " + table + " l JOIN games g ON g.id = l.game_id"
          : "FROM json_each(?3) j CROSS JOIN " + table +
                " l ON l.player_id = j.value CROSS JOIN games g ON g.id = l.game_id";
  return columns + from + kWindow + order;
}

// Builds text such as [7,12] for ids 7 and 12. Without a list the query has no ?3 to bind. An
// empty list binds [], which yields no rows, so it means no players and not the whole league. Ids
// should be distinct, as a repeated one would repeat its lines.
void bind_players(SQLite::Statement& st, const std::vector<std::int64_t>* players) {
  if (players == nullptr) return;
  std::string ids = "[";
  for (std::int64_t id : *players) {
    // The text starts as one bracket, so a length above 1 means an id is already there and a comma
    // is needed.
    if (ids.size() > 1) ids += ',';
    ids += std::to_string(id);
  }
  st.bind(3, ids + "]");
}

}  // namespace

engine::PitchLogs load_pitch_log(SQLite::Database& db, std::int64_t year, std::int32_t first_day,
                                 const std::vector<std::int64_t>* players) {
  SQLite::Statement st(
      db, window_sql(kPitchColumns, "pitching_lines", " ORDER BY g.day, g.id, l.seq", players));
  st.bind(1, year);
  st.bind(2, first_day);
  bind_players(st, players);
  engine::PitchLogs logs;
  while (st.executeStep()) {
    // Rows arrive in day order, so each player's list is filled oldest first.
    logs[column_i64(st, 0)].push_back({season_columns::i32(st, 1), season_columns::u32(st, 2)});
  }
  return logs;
}

engine::AppearanceLists load_appearances(SQLite::Database& db, std::int64_t year,
                                         std::int32_t first_day,
                                         const std::vector<std::int64_t>* players) {
  SQLite::Statement st(db, window_sql(kAppearanceColumns, "batting_lines",
                                      " ORDER BY g.day, g.id, l.slot", players));
  st.bind(1, year);
  st.bind(2, first_day);
  bind_players(st, players);
  engine::AppearanceLists lists;
  while (st.executeStep()) {
    const std::int64_t player = column_i64(st, 0);
    const std::optional<engine::Position> position = engine::parse_position(column_text(st, 2));
    lists[player].push_back(engine::appearance_load(
        season_columns::i32(st, 1), position, season_columns::flag(st, 3),
        static_cast<std::uint64_t>(column_i64(st, 5)), column_i64(st, 4), player));
  }
  return lists;
}

// Gathers hitters and then pitchers of each roster in turn; nothing is sorted or dropped.
std::vector<std::int64_t> roster_player_ids(const std::vector<const engine::GameRoster*>& rosters) {
  std::vector<std::int64_t> ids;
  for (const engine::GameRoster* r : rosters) {
    for (const engine::Hitter& h : r->hitters) ids.push_back(h.id);
    for (const engine::Pitcher& p : r->pitchers) ids.push_back(p.id);
  }
  return ids;
}

}  // namespace hm::app
