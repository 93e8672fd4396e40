// A player's played games of one season: his batting and pitching line in each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

struct GameLogBatting {
  std::string position;  // as stored; empty when he did not take the field
  std::uint32_t ab = 0, r = 0, h = 0, doubles = 0, triples = 0, hr = 0, rbi = 0, bb = 0, so = 0,
                sb = 0;
};

struct GameLogPitching {
  bool started = false;  // his side's first pitcher
  std::uint32_t outs = 0, h = 0, r = 0, er = 0, bb = 0, so = 0, hr = 0, pitches = 0;
  std::optional<std::string> decision;  // "W", "L" or "S"
};

struct GameLogEntry {
  std::int64_t game_id = 0;
  std::int32_t day = 0;
  std::int32_t week = 0;
  std::string_view weekday;  // "Mon" ... "Sun"
  std::string stage;         // as stored in games
  bool home = false;
  std::string opponent;
  std::int64_t opponent_id = 0;
  std::uint32_t runs_for = 0, runs_against = 0;  // from his program's side
  std::optional<GameLogBatting> batting;
  std::optional<GameLogPitching> pitching;
};

// The game part of a log row: game id, day, stage, home flag, opponent school, runs for and
// against in columns 0 to 6, the opponent's id in `opponent_column`.
GameLogEntry read_game_log_game(SQLite::Statement& row, int opponent_column);

// Every game of the year with a final score in which he has a batting or a pitching line,
// one entry per game with both parts where he did both, by day and then game id.
std::vector<GameLogEntry> load_game_log(SQLite::Database& db, std::int64_t player_id,
                                        std::int64_t year);

}  // namespace hm::app
