// Writing a finished game into the save: its result columns, line score, plays and box
// lines. Every later reader (standings, RPI, box scores, workload) reads what this writes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/games/day_game.hpp"
#include "engine/sim/game_records.hpp"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

// The game's update and one multi-row insert per table for both sides, each prepared once
// per row count and reused for every game of a run. Runs inside the caller's transaction and
// opens none. Storing a game twice fails on the box lines' primary keys.
class GameResultWriter {
 public:
  explicit GameResultWriter(SQLite::Database& db);
  ~GameResultWriter();
  GameResultWriter(const GameResultWriter&) = delete;
  GameResultWriter& operator=(const GameResultWriter&) = delete;

  // keep_plays: the user's program played, so its play-by-play is kept; otherwise null.
  void store(const DayGame& game, const engine::GameResult& result, bool keep_plays);

  // The two halves of store, for a caller that needs the scores before the lines: the
  // game's row, then its box lines.
  void store_score(const DayGame& game, const engine::GameResult& result, bool keep_plays);
  void store_lines(const DayGame& game, const engine::GameResult& result);

 private:
  SQLite::Statement& insert_for(std::vector<std::unique_ptr<SQLite::Statement>>& cache, std::size_t rows,
                                const char* head, std::size_t columns);

  SQLite::Database& db_;
  std::unique_ptr<SQLite::Statement> update_game_;
  // By row count: element n inserts n rows.
  std::vector<std::unique_ptr<SQLite::Statement>> insert_batting_;
  std::vector<std::unique_ptr<SQLite::Statement>> insert_pitching_;
};

// One game on its own (the end of a game played in person).
void store_game_result(SQLite::Database& db, const DayGame& game,
                       const engine::GameResult& result, bool keep_plays);

// "0,1,0|2,0": the away side's runs by inning, then the home side's.
std::string linescore_text(const engine::GameResult& result);

// A fielding value in thousandths of a run, halves away from zero; not a number is 0 and
// a value beyond the 64-bit range is held at its end.
std::int64_t to_thousandths(double value);

}  // namespace hm::app
