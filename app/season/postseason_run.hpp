// Running the postseason on the save: seeding the conference tournaments, advancing every
// open bracket after a day of games, and opening the national stages and the final.
// Everything is recomputed from brackets, bracket_teams and games; nothing is kept past one run of days.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <SQLiteCpp/Statement.h>

#include "app/games/day_game.hpp"
#include "engine/postseason/bracket_format.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// The step of entering the postseason: every conference tournament bracket (from day 99),
// then advance_postseason, which also builds the national field at once when no
// conference holds a tournament. Runs inside the caller's transaction.
void start_postseason(SQLite::Database& db, std::int64_t year);

// Does nothing outside the postseason. Otherwise repeats passes until one changes
// nothing: open brackets get their next games or their champion, conference finals follow
// both pods, the national field follows every conference champion, each national stage
// follows the last and the final follows the CWS. Runs inside the caller's transaction; a
// second call with nothing newly played changes nothing.
void advance_postseason(SQLite::Database& db, const GameRow& row);

// advance_postseason for every day of one run of days: the rules read and the statements
// prepared once. Kept between calls: the rules, which a run never changes, and which
// brackets waited at the last call.
class PostseasonAdvance {
 public:
  PostseasonAdvance(SQLite::Database& db, const GameRow& row);
  ~PostseasonAdvance();
  PostseasonAdvance(const PostseasonAdvance&) = delete;
  PostseasonAdvance& operator=(const PostseasonAdvance&) = delete;

  // Every open bracket read.
  void run();
  // When nothing was written to the year's games since the last call but the scores of
  // `scored`: a bracket that waited then and has none of them still waits, and is not read.
  void run_after(const std::vector<DayGame>& scored);

 private:
  struct State;
  SQLite::Database& db_;
  std::int64_t year_;
  std::unique_ptr<State> state_;  // none outside the postseason
};

// Brackets with their seeds, both inserts prepared once.
class BracketWriter {
 public:
  explicit BracketWriter(SQLite::Database& db);
  std::int64_t insert(std::int64_t year, std::string_view stage, std::int64_t number,
                      engine::BracketFormat format, std::int32_t first_day, const std::vector<std::int64_t>& seeds);

 private:
  SQLite::Database& db_;
  SQLite::Statement bracket_, team_;
};

// The largest day of any game of the year (0 when none).
std::int32_t last_scheduled_day(SQLite::Database& db, std::int64_t year);

// The brackets row and one bracket_teams row per seed, best first.
std::int64_t insert_bracket(SQLite::Database& db, std::int64_t year, std::string_view stage,
                            std::int64_t number, engine::BracketFormat format,
                            std::int32_t first_day, const std::vector<std::int64_t>& seeds);

}  // namespace hm::app
