// A coach as the staff lists, the coach market and the program views show him.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

struct CoachRow {
  std::int64_t id = 0;
  std::string name;  // first and last name joined by one blank
  std::string role;
  std::int32_t recruiting = 0;
  std::int32_t scouting = 0;
  std::int32_t development = 0;
  std::int64_t salary = 0;
  // What he brings: recruiting pitches and scoutings a week, preseason training picks,
  // and his effect on the staff development rating (0 unless a caller works it out).
  std::uint32_t pitches = 0;
  std::uint32_t scouts = 0;
  std::uint32_t picks = 0;
  std::int32_t dev_change = 0;
};

// The coaches matching `filter`, an SQL condition of the program's own text with numbered
// parameters (bound here to `params` in order), head coaches first, then by id.
std::vector<CoachRow> load_coaches_where(SQLite::Database& db, const char* filter,
                                         std::span<const std::int64_t> params);

// Keys id, name, role, recruiting, scouting, development, salary, pitches, scouts,
// picks, dev_change.
boost::json::array serialize_coach(std::span<const CoachRow> coaches);

}  // namespace hm::app
