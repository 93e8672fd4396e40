// The series a picked game stands for, and who a program plays over its days.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

struct SwapSeries {
  std::int64_t program_id = 0;     // the user's program
  std::vector<std::int32_t> days;  // the Tuesday alone, or Friday to Sunday
  std::int64_t opponent_id = 0;
  bool home = false;  // the user's program is the home side
};

// A Tuesday is its own series; any other day stands for the Friday, Saturday and Sunday
// of its week, whether or not it is one of them.
std::vector<std::int32_t> series_days(std::int32_t day);

// The user's unplayed non-conference regular-season game `game_id` as a series, or the
// refusal: "the schedule is set once the season starts", "choose a program first", "that
// isn't one of your games", "conference series can't be swapped".
SwapSeries load_swap_series(SQLite::Database& db, const GameRow& row, std::int64_t game_id);

// The one opponent the program meets in an unplayed non-conference regular-season game on
// every day, or none.
std::optional<std::int64_t> series_opponent(SQLite::Database& db, std::int64_t year,
                                            std::span<const std::int32_t> days,
                                            std::int64_t program_id);

}  // namespace hm::app
