/*
 * Turns a player's development rows, read in year order, into a list of rating points, and writes
 * that list as JSON.
 */
#include "app/profile/ovr_history.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"

namespace hm::app {

namespace json = boost::json;

OvrChange read_ovr_change_row(SQLite::Statement& row) {
  return {column_i64(row, 0), season_columns::i32(row, 1), season_columns::i32(row, 2)};
}

std::vector<OvrPoint> load_ovr_history(SQLite::Database& db, std::int64_t player_id) {
  SQLite::Statement q(db,
                      "SELECT year, ovr_before, ovr_after FROM development WHERE player_id = ?1 "
                      "ORDER BY year");
  q.bind(1, player_id);
  std::vector<OvrPoint> points;
  while (q.executeStep()) {
    const OvrChange change = read_ovr_change_row(q);
    // Only the first row's before value is used; each later point comes from an after value. Rows
    // 2030 (60 to 64) and 2031 (64 to 67) give 2030: 60, 2031: 64, 2032: 67.
    if (points.empty()) points.push_back({change.year, change.before});
    points.push_back({change.year + 1, change.after});
  }
  return points;
}

json::array serialize_ovr_history(const std::vector<OvrPoint>& points) {
  json::array out;
  out.reserve(points.size());
  for (const OvrPoint& p : points) {
    json::object o;
    o["year"] = p.year;
    o["ovr"] = p.ovr;
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
