// The overall rating and ratings a player carried in each season, from his development rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/profile/career_lines.hpp"
#include "engine/position.hpp"
#include "engine/ratings.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct RatingPoint {
  std::int64_t year = 0;
  std::string_view class_text;  // "FR" to "SR", else "--"
  std::int32_t ovr = 0;
  // The listed position's set (eight or five), each none when not on record.
  std::vector<std::optional<std::int32_t>> ratings;
};

// What he is now: the history of a player never developed.
struct CurrentRatings {
  std::int64_t year = 0;
  std::int32_t ovr = 0;
  engine::Ratings ratings;
};

// One point per development row, the season of that row with the ratings before that
// offseason (stored, or rebuilt from the year before's after-ratings and this year's
// training when the rows are a year apart), then the season after the last row with its
// after-ratings. No rows: the current point alone. When his career is over and he has
// career lines, points later than his last season are dropped, the first one never.
std::vector<RatingPoint> load_rating_history(SQLite::Database& db, std::int64_t player_id,
                                             engine::Position listed, std::int64_t hs_class,
                                             const std::vector<CareerLine>& career, bool career_over,
                                             const CurrentRatings& current);

}  // namespace hm::app
