#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace SQLite {
class Database;
}

namespace hm::app {

// One `games` row as the season readers need it.
struct ScheduledGame {
  std::int64_t id = 0;
  std::string stage;  // "regular" or a bracket stage, as stored
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  std::int32_t day = 0;
  bool managed = false;

  bool operator==(const ScheduledGame&) const = default;
};

// The league's current day: the smallest day among the season's unplayed games, regular
// season and postseason alike; nothing when none is left or none is scheduled.
std::optional<std::int32_t> next_unplayed_day(SQLite::Database& db, std::int64_t year);

// The game under way on Game Day (the first row of live_games), if any.
std::optional<std::int64_t> load_live_game_ids(SQLite::Database& db);

// The first `games` row matching filter, a fixed SQL text of the calling code (never input)
// that uses exactly the parameters ?1 and ?2 (only ?1 when p2 is none) and may carry its
// own ORDER BY and LIMIT.
std::optional<ScheduledGame> query_games(SQLite::Database& db, std::string_view filter,
                                         std::int64_t p1,
                                         std::optional<std::int64_t> p2 = std::nullopt);

}  // namespace hm::app
