/*
 * Builds a player's game log for a year from two queries, one over batting lines and one over
 * pitching lines. Both begin with the same seven game columns and use the same join, so
 * read_game_log_game can read either. The results meet in a map keyed by day and game id, which
 * merges a game he both batted and pitched in and puts the log in date order.
 */
#include "app/profile/game_log.hpp"

#include <map>
#include <string>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

namespace {

using season_columns::u32;

// x is the player's box line; the opponent is the side his program is not.
constexpr const char* kGameColumns =
    "SELECT g.id, g.day, g.stage, g.home_id = x.program_id, o.school, "
    "CASE WHEN g.home_id = x.program_id THEN g.home_runs ELSE g.away_runs END, "
    "CASE WHEN g.home_id = x.program_id THEN g.away_runs ELSE g.home_runs END, ";
// Games without a result are left out; the stage is not filtered, so games of every stage appear.
constexpr const char* kGameJoin =
    " JOIN games g ON g.id = x.game_id "
    "JOIN programs o ON o.id = CASE WHEN g.home_id = x.program_id THEN g.away_id ELSE g.home_id END "
    "WHERE x.player_id = ?1 AND g.year = ?2 AND g.home_runs IS NOT NULL";

// The game takes columns 0 to 6. Batting adds the position at 7 and ten counts at 8 to 17, so the
// opponent id is at 18; pitching adds the start flag at 7, eight counts at 8 to 15 and the
// decision at 16, so it is at 17.
constexpr int kBattingOpponentColumn = 18;
constexpr int kPitchingOpponentColumn = 17;

std::string query(const char* line_columns, const char* table) {
  return std::string(kGameColumns) + line_columns + " FROM " + table + " x" + kGameJoin;
}

GameLogBatting read_batting(SQLite::Statement& row) {
  GameLogBatting b;
  b.position = column_text(row, 7);
  // The pointers stand in the order of the batting SELECT list; a change to one needs the same
  // change to the other.
  std::uint32_t* counts[] = {&b.ab, &b.r, &b.h, &b.doubles, &b.triples, &b.hr, &b.rbi, &b.bb, &b.so, &b.sb};
  for (int i = 0; i < 10; ++i) *counts[i] = u32(row, 8 + i);
  return b;
}

GameLogPitching read_pitching(SQLite::Statement& row) {
  GameLogPitching p;
  p.started = season_columns::flag(row, 7);
  std::uint32_t* counts[] = {&p.outs, &p.h, &p.r, &p.er, &p.bb, &p.so, &p.hr, &p.pitches};
  for (int i = 0; i < 8; ++i) *counts[i] = u32(row, 8 + i);
  p.decision = column_optional_text(row, 16);
  return p;
}

}  // namespace

GameLogEntry read_game_log_game(SQLite::Statement& row, int opponent_column) {
  GameLogEntry e;
  e.game_id = column_i64(row, 0);
  e.day = season_columns::i32(row, 1);
  e.weekday = engine::weekday_name(e.day);
  e.week = engine::week_of_day(e.day);
  e.stage = column_text(row, 2);
  e.home = season_columns::flag(row, 3);
  e.opponent = column_text(row, 4);
  e.opponent_id = column_i64(row, opponent_column);
  e.runs_for = u32(row, 5);
  e.runs_against = u32(row, 6);
  return e;
}

std::vector<GameLogEntry> load_game_log(SQLite::Database& db, std::int64_t player_id,
                                        std::int64_t year) {
  // The game id keeps two games on one day apart.
  std::map<std::pair<std::int32_t, std::int64_t>, GameLogEntry> games;
  SQLite::Statement batting(
      db, query("x.position, x.ab, x.r, x.h, x.doubles, x.triples, x.hr, x.rbi, x.bb, x.so, x.sb, o.id",
                "batting_lines"));
  batting.bind(1, player_id);
  batting.bind(2, year);
  while (batting.executeStep()) {
    GameLogEntry e = read_game_log_game(batting, kBattingOpponentColumn);
    e.batting = read_batting(batting);
    games.insert_or_assign({e.day, e.game_id}, std::move(e));
  }
  SQLite::Statement pitching(
      db, query("x.seq = 0, x.outs, x.h, x.r, x.er, x.bb, x.so, x.hr, x.pitches, x.decision, o.id",
                "pitching_lines"));
  pitching.bind(1, player_id);
  pitching.bind(2, year);
  while (pitching.executeStep()) {
    GameLogEntry e = read_game_log_game(pitching, kPitchingOpponentColumn);
    // The key is copied out before e is moved from below.
    const auto key = std::make_pair(e.day, e.game_id);
    auto it = games.find(key);
    // An entry from the batting pass is kept and only gains its pitching part; a game without a
    // batting line gets a new entry.
    if (it == games.end()) it = games.emplace(key, std::move(e)).first;
    it->second.pitching = read_pitching(pitching);
  }
  std::vector<GameLogEntry> out;
  out.reserve(games.size());
  for (auto& [key, entry] : games) out.push_back(std::move(entry));
  return out;
}

}  // namespace hm::app
