/*
 * Builds a map from program id to the row a schedule swap shows, and turns such rows into JSON.
 * The loader reads the coordinates of the user's program first, then measures each joined program
 * against them in one pass. The writer fills an object the caller owns; the serializer hands it a
 * fresh one.
 */
#include "app/season_views/swap_teams.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/columns.hpp"
#include "engine/world/hometown.hpp"

namespace hm::app {

namespace json = boost::json;

SwapTeams load_swap_teams(SQLite::Database& db, std::int64_t year, std::int64_t user_program) {
  SQLite::Statement home(db, "SELECT lat, lon FROM programs WHERE id = ?1");
  home.bind(1, user_program);
  if (!home.executeStep()) throw SQLite::Exception(kNoRowsText);
  const double lat = home.getColumn(0).getDouble();
  const double lon = home.getColumn(1).getDouble();

  // The year is tested in the join, not in a WHERE, so a program without a ranking that year still
  // comes back, with null rank and power.
  SQLite::Statement st(db,
                       "SELECT p.id, p.school, c.abbrev, r.rank, r.power, p.lat, p.lon "
                       "FROM programs p JOIN conferences c ON c.id = p.conference_id "
                       "LEFT JOIN preseason_rankings r ON r.program_id = p.id AND r.year = ?1");
  st.bind(1, year);
  SwapTeams teams;
  while (st.executeStep()) {
    SwapTeam t;
    t.program_id = column_i64(st, 0);
    t.school = column_text(st, 1);
    t.conference = column_text(st, 2);
    t.rank = column_optional_i64(st, 3);
    if (const std::optional<std::int64_t> power = column_optional_i64(st, 4)) {
      // Dividing by 10.0 keeps the fraction: a stored 873 becomes 87.3.
      t.power = static_cast<double>(*power) / 10.0;
    }
    t.miles = engine::haversine_miles(lat, lon, st.getColumn(5).getDouble(),
                                      st.getColumn(6).getDouble());
    teams.emplace(t.program_id, std::move(t));
  }
  return teams;
}

void write_swap_team(json::object& out, const SwapTeam& team) {
  out["program_id"] = team.program_id;
  out["school"] = team.school;
  out["conference"] = team.conference;
  // A missing value still writes its key, as null.
  out["rank"] = team.rank ? json::value(*team.rank) : json::value(nullptr);
  out["power"] = team.power ? json::value(*team.power) : json::value(nullptr);
  out["miles"] = team.miles;
}

json::object serialize_swap_team(const SwapTeam& team) {
  json::object out;
  write_swap_team(out, team);
  return out;
}

}  // namespace hm::app
