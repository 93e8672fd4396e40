/*
 * Reads a program's campus and its players with two queries, measures each home's distance from
 * the campus, and writes the result as JSON. The campus row must be read first, because its
 * coordinates go into every player's distance. Loading and writing meet only in the HometownMap
 * value, so the JSON step needs no database.
 */
#include "app/profile/hometown_map.hpp"

#include <cmath>
#include <limits>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/json_forms.hpp"
#include "engine/world/hometown.hpp"

namespace hm::app {

namespace json = boost::json;

std::uint32_t whole_miles(double miles) {
  // Not a number needs its own test, since it compares false with 0 and would reach the cast
  // below.
  if (std::isnan(miles) || miles <= 0) return 0;
  // The largest 32-bit value is exact as a double. Capping before the cast matters, because
  // converting a double beyond the target's range is undefined. 12.5 gives 13 and 0.4 gives 0.
  constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
  const double rounded = std::round(miles);
  return rounded >= kMax ? std::numeric_limits<std::uint32_t>::max()
                         : static_cast<std::uint32_t>(rounded);
}

HometownPlayer read_hometown_row(SQLite::Statement& row, double campus_lat, double campus_lon) {
  HometownPlayer p;
  p.id = column_i64(row, 0);
  p.first_name = column_text(row, 1);
  p.last_name = column_text(row, 2);
  p.position = column_text(row, 3);
  p.hometown = column_text(row, 4);
  p.home_state = column_text(row, 5);
  p.lat = column_f64(row, 6);
  p.lon = column_f64(row, 7);
  p.miles = whole_miles(engine::haversine_miles(campus_lat, campus_lon, p.lat, p.lon));
  p.first_year = column_optional_i64(row, 8);
  p.last_year = column_optional_i64(row, 9);
  p.current = season_columns::flag(row, 10);
  return p;
}

HometownMap load_hometown_map(SQLite::Database& db, std::int64_t program_id) {
  HometownMap map;
  SQLite::Statement campus(db, "SELECT city, state, lat, lon FROM programs WHERE id = ?1");
  campus.bind(1, program_id);
  if (!campus.executeStep()) throw AppError::fixed("that program doesn't exist");
  map.campus = {column_text(campus, 0), column_text(campus, 1), column_f64(campus, 2),
                column_f64(campus, 3)};

  // The grouped subquery yields at most one row per player, so nobody is listed twice: seasons
  // 2031 and 2033 here become first 2031, last 2033. The LEFT JOIN keeps a rostered player without
  // a season here, with both years NULL, and the second half of the WHERE keeps players who have
  // since left.
  SQLite::Statement players(
      db,
      "SELECT p.id, p.first_name, p.last_name, p.position, p.hometown, p.home_state, p.home_lat, "
      "p.home_lon, s.first_year, s.last_year, p.program_id = ?1 AND p.status = 'rostered' "
      "FROM players p LEFT JOIN (SELECT player_id, MIN(year) AS first_year, MAX(year) AS last_year "
      "FROM player_seasons WHERE program_id = ?1 GROUP BY player_id) s ON s.player_id = p.id "
      "WHERE (p.program_id = ?1 AND p.status = 'rostered') OR s.player_id IS NOT NULL "
      "ORDER BY p.id");
  players.bind(1, program_id);
  while (players.executeStep()) {
    map.players.push_back(read_hometown_row(players, map.campus.lat, map.campus.lon));
  }
  return map;
}

json::object serialize_hometown_map(const HometownMap& map) {
  json::object campus;
  campus["city"] = map.campus.city;
  campus["state"] = map.campus.state;
  campus["lat"] = map.campus.lat;
  campus["lon"] = map.campus.lon;
  json::array players;
  players.reserve(map.players.size());
  for (const HometownPlayer& p : map.players) {
    json::object o;
    o["id"] = p.id;
    o["first_name"] = p.first_name;
    o["last_name"] = p.last_name;
    o["position"] = p.position;
    o["hometown"] = p.hometown;
    o["home_state"] = p.home_state;
    o["lat"] = p.lat;
    o["lon"] = p.lon;
    o["miles"] = p.miles;
    o["first_year"] = optional_json(p.first_year);
    o["last_year"] = optional_json(p.last_year);
    o["current"] = p.current;
    players.push_back(std::move(o));
  }
  json::object out;
  out["campus"] = std::move(campus);
  out["players"] = std::move(players);
  return out;
}

}  // namespace hm::app
