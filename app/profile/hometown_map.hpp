// Where a program's players come from: its campus and every player on its roster now or
// with a closed season there, with his hometown and its distance from campus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

struct Campus {
  std::string city;
  std::string state;
  double lat = 0;
  double lon = 0;
};

struct HometownPlayer {
  std::int64_t id = 0;
  std::string first_name;
  std::string last_name;
  std::string position;  // as stored
  std::string hometown;
  std::string home_state;
  double lat = 0;
  double lon = 0;
  std::uint32_t miles = 0;
  std::optional<std::int64_t> first_year;  // his closed seasons at the program
  std::optional<std::int64_t> last_year;
  bool current = false;  // on the program's roster now
};

struct HometownMap {
  Campus campus;
  std::vector<HometownPlayer> players;  // by player id
};

// Great-circle miles rounded half away from zero, held to 0 .. 4,294,967,295; not a number
// gives 0.
std::uint32_t whole_miles(double miles);

// id, first and last name, position, hometown, home state, home lat and lon, first and last
// year (NULL without a closed season), current; miles from the campus.
HometownPlayer read_hometown_row(SQLite::Statement& row, double campus_lat, double campus_lon);

// An id that names no program is the fixed message "that program doesn't exist".
HometownMap load_hometown_map(SQLite::Database& db, std::int64_t program_id);

boost::json::object serialize_hometown_map(const HometownMap& map);

}  // namespace hm::app
