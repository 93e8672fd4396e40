// A coach's three ratings and his unplaced coach points, as the career views send them.
#pragma once

#include <cstdint>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

struct CoachRatings {
  std::int32_t recruiting = 0;
  std::int32_t scouting = 0;
  std::int32_t development = 0;
  std::int32_t points = 0;
  bool operator==(const CoachRatings&) const = default;
};

// A coach id without a row is a database error.
CoachRatings read_coach_ratings(SQLite::Database& db, std::int64_t coach_id);

// {"recruiting", "scouting", "development", "points"}.
boost::json::object serialize_coach_ratings(const CoachRatings& ratings);
// "coach": that object.
void serialize_coach_field(boost::json::object& out, const CoachRatings& ratings);

}  // namespace hm::app
