/*
 * Builds the choices for the record screens in one object: years with statistics, years with
 * awards, conferences and programs. The statistics years merge two sources, the years with
 * player-season lines and the scheduled years with at least one played game. Both are gathered by
 * stepping from one distinct year to the next, which avoids reading each row of the large tables.
 */
#include "app/history/records_meta.hpp"

#include <algorithm>
#include <functional>
#include <vector>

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

// The distinct years of an indexed year column, ascending, each found by one index seek.
std::vector<std::int64_t> distinct_years(SQLite::Database& db, const char* first_sql, const char* next_sql) {
  std::vector<std::int64_t> out;
  SQLite::Statement first(db, first_sql);
  // MIN without GROUP BY returns a row even for an empty table, holding NULL, so the null test is
  // what detects that there are no years.
  if (!first.executeStep() || first.getColumn(0).isNull()) return out;
  out.push_back(column_i64(first, 0));
  SQLite::Statement next(db, next_sql);
  for (;;) {
    // The statement is reused for each step, and SQLite refuses a new binding on a stepped
    // statement until it is reset.
    next.reset();
    // Asks for the smallest year above the last one found. For 2030, 2031 and 2033 this loop runs
    // three times: it finds 2031, then 2033, then NULL, which ends it.
    next.bind(1, out.back());
    if (!next.executeStep() || next.getColumn(0).isNull()) return out;
    out.push_back(column_i64(next, 0));
  }
}

// Every year with a player-season line or a played game, newest first. The closed years
// are those with season lines; only the other years of the schedule need a played game.
std::vector<std::int64_t> stat_years(SQLite::Database& db) {
  const std::vector<std::int64_t> closed = distinct_years(db, "SELECT MIN(year) FROM player_seasons",
                                                          "SELECT MIN(year) FROM player_seasons WHERE year > ?1");
  const std::vector<std::int64_t> scheduled =
      distinct_years(db, "SELECT MIN(year) FROM games", "SELECT MIN(year) FROM games WHERE year > ?1");
  std::vector<std::int64_t> out = closed;
  SQLite::Statement played(db, "SELECT EXISTS (SELECT 1 FROM games WHERE year = ?1 AND home_runs IS NOT NULL)");
  for (const std::int64_t year : scheduled) {
    // Relies on closed being ascending, as distinct_years returns it. Skipping these years saves a
    // query and keeps them from being listed twice.
    if (std::binary_search(closed.begin(), closed.end(), year)) continue;
    played.reset();
    played.bind(1, year);
    if (played.executeStep() && column_i64(played, 0) != 0) out.push_back(year);
  }
  // Schedule years were appended after the closed ones, so the list needs a full sort: closed 2030
  // and 2031 plus a played 2032 become 2032, 2031, 2030.
  std::sort(out.begin(), out.end(), std::greater<>());
  return out;
}

}  // namespace

json::object records_meta(SQLite::Database& db) {
  const std::vector<std::int64_t> years = stat_years(db);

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
  // SQLite sorts NULL first in ascending order, so tier IS NULL, which is 0 or 1, leads the sort
  // to push untiered conferences to the end.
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
