/*
 * Reads one rating set, hitting or pitching by the player's position, from a result row as stored
 * tenths; read_ratings converts the same set to points.
 */
#include "app/save/read_ratings.hpp"

#include "app/save/columns.hpp"
#include "engine/position.hpp"

namespace hm::app {

engine::Ratings read_rating_tenths(SQLite::Statement& row, int first_column, engine::Position position) {
  const bool pitcher = engine::is_pitcher_position(position);
  // With first_column 3 a hitter's ratings begin at column 3 and a pitcher's at 11, so columns 11
  // to 15 are read for a pitcher.
  const int start = first_column + (pitcher ? static_cast<int>(engine::kPitchingColumnOffset) : 0);
  const int count = static_cast<int>(pitcher ? engine::kPitchingRatingCount
                                             : engine::kHittingRatingCount);
  engine::Ratings out;
  for (int i = 0; i < count; ++i) {
    const auto tenths = static_cast<std::int32_t>(column_i64(row, start + i));
    out.push_back(tenths);
  }
  return out;
}

engine::Ratings read_ratings(SQLite::Statement& row, int first_column, engine::Position position) {
  return engine::ratings_to_points(read_rating_tenths(row, first_column, position));
}

}  // namespace hm::app
