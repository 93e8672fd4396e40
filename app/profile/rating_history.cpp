/*
 * Rebuilds a player's ratings year by year from his development rows, his training gains and, if
 * he has no such rows, his current ratings. Each row gives the point before that year's change,
 * and the last row also gives the point after it. Points past the end of a finished career are cut
 * off at the end.
 */
#include "app/profile/rating_history.hpp"

#include <map>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/offseason/stored_ratings.hpp"
#include "app/save/columns.hpp"
#include "engine/development/training_pick.hpp"
#include "engine/world/class_year.hpp"

namespace hm::app {

namespace {

// The result has count entries whatever comes in: without ratings all are empty, and with too few
// the rest stay empty.
std::vector<std::optional<std::int32_t>> rating_values(const std::optional<engine::Ratings>& r,
                                                       std::size_t count) {
  std::vector<std::optional<std::int32_t>> out(count);
  if (r) {
    for (std::size_t i = 0; i < count && i < r->size(); ++i) out[i] = (*r)[i];
  }
  return out;
}

// The player's training gains of every year, in one read.
std::map<std::int64_t, PlayerTrainingGains> training_gains_by_year(SQLite::Database& db,
                                                                   std::int64_t player_id,
                                                                   bool pitcher) {
  SQLite::Statement q(db, "SELECT year, rating, gain FROM training WHERE player_id = ?1");
  q.bind(1, player_id);
  std::map<std::int64_t, PlayerTrainingGains> out;
  while (q.executeStep()) {
    // The stored name is looked up among the pitcher's or the hitter's ratings, depending on the
    // flag. A name without an index there is skipped.
    const auto index = engine::training_rating_index(pitcher, column_text(q, 1));
    if (!index) continue;
    // Gains on the same rating in the same year add up: 1 and 2 give 3.
    out[column_i64(q, 0)][*index] += static_cast<std::int32_t>(column_i64(q, 2));
  }
  return out;
}

}  // namespace

std::vector<RatingPoint> load_rating_history(SQLite::Database& db, std::int64_t player_id,
                                             engine::Position listed, std::int64_t hs_class,
                                             const std::vector<CareerLine>& career, bool career_over,
                                             const CurrentRatings& current) {
  const bool pitcher = engine::is_pitcher_position(listed);
  const std::size_t count = engine::rating_column_names(pitcher).size();

  SQLite::Statement rows_query(db, kDevelopmentHistorySql);
  rows_query.bind(1, player_id);
  std::vector<DevelopmentRow> rows;
  while (rows_query.executeStep()) rows.push_back(read_development_row(rows_query));

  std::vector<RatingPoint> points;
  // Never developed: the only point is the current year with the current ratings.
  if (rows.empty()) {
    points.push_back({current.year, engine::season_class_text(hs_class, current.year), current.ovr,
                      rating_values(current.ratings, count)});
  } else {
    const auto gains = training_gains_by_year(db, player_id, pitcher);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const DevelopmentRow& row = rows[i];
      std::optional<std::string> last_after;
      // The previous row's after ratings are passed on only when it is from the year just before.
      // With rows 2030 and 2032, the 2032 row gets none, since a year between them is unaccounted
      // for.
      if (i > 0 && rows[i - 1].year == row.year - 1) last_after = rows[i - 1].ratings_after;
      const auto g = gains.find(row.year);
      // A year without training passes a null pointer rather than an empty set of gains.
      const auto before = rebuild_ratings_before(row.ratings_before, last_after, pitcher,
                                                 g == gains.end() ? nullptr : &g->second);
      points.push_back({row.year, engine::season_class_text(hs_class, row.year), row.ovr_before,
                        rating_values(before, count)});
    }
    // Rows 2030 and 2031 therefore give three points: 2030, 2031 and 2032.
    const DevelopmentRow& last = rows.back();
    points.push_back({last.year + 1, engine::season_class_text(hs_class, last.year + 1), last.ovr_after,
                      rating_values(parse_stored_ratings(last.ratings_after, pitcher), count)});
  }

  if (career_over && !career.empty()) {
    // The last change can lead into a year he never played. With a last season of 2031 the 2032
    // point is dropped, but one point is kept in any case.
    const std::int64_t last_season = career.back().year;
    while (points.size() > 1 && points.back().year > last_season) points.pop_back();
  }
  return points;
}

}  // namespace hm::app
