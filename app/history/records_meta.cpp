#include "app/history/records_meta.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/columns.hpp"
#include "app/saves/year_lists.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

json::array years_array(const std::vector<std::int64_t>& years) {
  json::array out;
  for (std::int64_t y : years) out.push_back(y);
  return out;
}

}  // namespace

json::object records_meta(SQLite::Database& db) {
  const std::vector<std::int64_t> years = query_years(
      db,
      "SELECT year FROM games WHERE home_runs IS NOT NULL UNION SELECT year FROM player_seasons "
      "ORDER BY year DESC");

  json::array programs;
  SQLite::Statement program_rows(db, "SELECT id, school FROM programs ORDER BY school");
  while (program_rows.executeStep()) {
    json::object p;
    p["id"] = column_i64(program_rows, 0);
    p["school"] = column_text(program_rows, 1);
    programs.push_back(std::move(p));
  }

  const std::vector<std::int64_t> award_years =
      query_years(db, "SELECT DISTINCT year FROM awards ORDER BY year DESC");

  json::array conferences;
  SQLite::Statement conference_rows(
      db, "SELECT id, name, abbrev FROM conferences ORDER BY tier IS NULL, tier, name");
  while (conference_rows.executeStep()) {
    json::object c;
    c["id"] = column_i64(conference_rows, 0);
    c["name"] = column_text(conference_rows, 1);
    c["abbrev"] = column_text(conference_rows, 2);
    conferences.push_back(std::move(c));
  }

  json::object out;
  out["years"] = years_array(years);
  out["award_years"] = years_array(award_years);
  out["conferences"] = std::move(conferences);
  out["programs"] = std::move(programs);
  return out;
}

}  // namespace hm::app
