/*
 * Reads a coach's ratings and unplaced points from his row and turns them into the JSON object the
 * career replies share.
 */
#include "app/career/coach_ratings.hpp"

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

namespace json = boost::json;

CoachRatings read_coach_ratings(SQLite::Database& db, std::int64_t coach_id) {
  SQLite::Statement st(db, "SELECT recruiting, scouting, development, points FROM coaches WHERE id = ?1");
  st.bind(1, coach_id);
  // A missing row throws, because returning zeros would look like a real coach with no ratings and
  // no points.
  if (!st.executeStep()) throw SQLite::Exception(kNoRowsText);
  return {static_cast<std::int32_t>(column_i64(st, 0)), static_cast<std::int32_t>(column_i64(st, 1)),
          static_cast<std::int32_t>(column_i64(st, 2)), static_cast<std::int32_t>(column_i64(st, 3))};
}

json::object serialize_coach_ratings(const CoachRatings& r) {
  json::object out;
  out["recruiting"] = r.recruiting;
  out["scouting"] = r.scouting;
  out["development"] = r.development;
  out["points"] = r.points;
  return out;
}

void serialize_coach_field(json::object& out, const CoachRatings& r) { out["coach"] = serialize_coach_ratings(r); }

}  // namespace hm::app
