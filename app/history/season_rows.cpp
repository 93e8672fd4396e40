/*
 * Produces season rows with record, runs, coach and class rank for the history views. Every read
 * starts from the same SELECT text, completed with a condition on program, year or both, so
 * read_season_row can map the columns of each. Class rank is not in the SQL: it comes from
 * ClassRanking, one year at a time, and is added after the rows are read. The year-filtered query
 * skips that step and leaves the rank empty.
 */
#include "app/history/season_rows.hpp"

#include <algorithm>
#include <map>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/season_state/class_points_ranking.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Runs are summed over home games and away games apart, so each sum is a lookup on the
// (program, year) indexes of games instead of a scan of the year's games. A program and
// year with two evaluations (a coach change) is graded by the one written last, so each
// season is one row.
constexpr const char* kSeasonRowsSql =
    "SELECT s.program_id, p.school, c.abbrev, s.year, s.w, s.l, s.conf_w, s.conf_l, s.conf_rank, "
    "s.rpi_rank,\n"
    "s.finish, s.prestige_before, s.prestige_after,\n"
    "(SELECT COALESCE(SUM(g.home_runs), 0) FROM games g WHERE g.home_id = s.program_id\n"
    "AND g.year = s.year AND g.home_runs IS NOT NULL)\n"
    "+ (SELECT COALESCE(SUM(g.away_runs), 0) FROM games g WHERE g.away_id = s.program_id\n"
    "AND g.year = s.year AND g.home_runs IS NOT NULL),\n"
    "(SELECT COALESCE(SUM(g.away_runs), 0) FROM games g WHERE g.home_id = s.program_id\n"
    "AND g.year = s.year AND g.home_runs IS NOT NULL)\n"
    "+ (SELECT COALESCE(SUM(g.home_runs), 0) FROM games g WHERE g.away_id = s.program_id\n"
    "AND g.year = s.year AND g.home_runs IS NOT NULL),\n"
    "e.coach_id, k.first_name || ' ' || k.last_name\n"
    "FROM seasons s JOIN programs p ON p.id = s.program_id\n"
    "JOIN conferences c ON c.id = COALESCE(s.conference_id, p.conference_id)\n"
    "LEFT JOIN evaluations e ON e.rowid = (SELECT MAX(x.rowid) FROM evaluations x\n"
    "WHERE x.program_id = s.program_id AND x.year = s.year)\n"
    "LEFT JOIN coaches k ON k.id = e.coach_id\n"
    "WHERE ";

}  // namespace

// Positions must match the SELECT list in kSeasonRowsSql, so a column added there shifts the
// indexes here. class_rank is left unset for the caller to fill.
SeasonRow read_season_row(SQLite::Statement& row) {
  using namespace season_columns;
  SeasonRow s;
  s.program_id = column_i64(row, 0);
  s.school = column_text(row, 1);
  s.conference = column_text(row, 2);
  s.year = column_i64(row, 3);
  s.w = u32(row, 4);
  s.l = u32(row, 5);
  s.conf_w = u32(row, 6);
  s.conf_l = u32(row, 7);
  s.conf_rank = u32(row, 8);
  s.rpi_rank = optional_u32(row, 9);
  s.finish = engine::parse_finish(column_text(row, 10)).value_or(engine::SeasonFinish::none);
  s.prestige_before = column_i64(row, 11);
  s.prestige_after = column_i64(row, 12);
  // Runs scored are home_runs of home games plus away_runs of away games. A 5-3 home win and a 2-6
  // away loss give 5 + 2 = 7 for and 3 + 6 = 9 against. COALESCE in each sum matters, since NULL
  // from a side without games would make the whole total NULL.
  s.runs_for = column_i64(row, 13);
  s.runs_against = column_i64(row, 14);
  // Both coach columns are NULL when the season has no evaluation. The name is also NULL if either
  // of its parts is, because || with NULL yields NULL.
  s.coach_id = column_optional_i64(row, 15);
  s.coach = column_optional_text(row, 16);
  return s;
}

std::vector<SeasonRow> season_rows_query(SQLite::Database& db, SeasonRowFilter filter,
                                         std::int64_t parameter) {
  std::string sql = kSeasonRowsSql;
  // The filter picks one of two fixed conditions to finish the trailing WHERE. Both use ?1, so a
  // single bind serves either.
  sql += filter == SeasonRowFilter::program ? "s.program_id = ?1" : "s.year = ?1";
  SQLite::Statement query(db, sql);
  query.bind(1, parameter);
  std::vector<SeasonRow> rows;
  while (query.executeStep()) rows.push_back(read_season_row(query));
  return rows;
}

namespace {

// The rank stays empty in two cases: the year has no ranking at all, or the ranking does not list
// this program.
void set_class_rank(SeasonRow& row, const std::optional<ClassRanks>& ranks) {
  if (!ranks) return;
  const auto rank = ranks->find(row.program_id);
  if (rank != ranks->end()) row.class_rank = rank->second;
}

}  // namespace

std::vector<SeasonRow> program_season_rows(SQLite::Database& db, std::int64_t program_id) {
  std::vector<SeasonRow> rows = season_rows_query(db, SeasonRowFilter::program, program_id);
  ClassRanking ranking(db);
  // Holds one ranking per year, including an empty result, so a year without a ranking is not
  // computed again for another row.
  std::map<std::int64_t, std::optional<ClassRanks>> by_year;
  for (SeasonRow& row : rows) {
    auto found = by_year.find(row.year);
    if (found == by_year.end()) found = by_year.emplace(row.year, ranking.rank(row.year)).first;
    set_class_rank(row, found->second);
  }
  // Sorting is needed because the shared statement has no ORDER BY.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SeasonRow& a, const SeasonRow& b) { return a.year > b.year; });
  return rows;
}

std::optional<SeasonRow> program_season_row(SQLite::Database& db, std::int64_t program_id, std::int64_t year) {
  // Only the year's class ranking: ranking every season of a long career costs far more.
  SQLite::Statement query(db, std::string(kSeasonRowsSql) + "s.program_id = ?1 AND s.year = ?2");
  query.bind(1, program_id);
  query.bind(2, year);
  // Returns before any class ranking is computed when the program has no season in that year.
  if (!query.executeStep()) return std::nullopt;
  SeasonRow row = read_season_row(query);
  // Same helper as in program_season_rows, so both functions fill the rank by the same rule.
  set_class_rank(row, ClassRanking(db).rank(year));
  return row;
}

// Absent ranks and coach fields still get their keys, through optional_json, so each row has the
// same set of them.
json::object serialize_season_row(const SeasonRow& row) {
  json::object o;
  o["program_id"] = row.program_id;
  o["school"] = row.school;
  o["conference"] = row.conference;
  o["year"] = row.year;
  o["w"] = row.w;
  o["l"] = row.l;
  o["conf_w"] = row.conf_w;
  o["conf_l"] = row.conf_l;
  o["conf_rank"] = row.conf_rank;
  o["rpi_rank"] = optional_json(row.rpi_rank);
  o["class_rank"] = optional_json(row.class_rank);
  serialize_finish(o, "finish", row.finish);
  o["prestige_before"] = row.prestige_before;
  o["prestige_after"] = row.prestige_after;
  o["runs_for"] = row.runs_for;
  o["runs_against"] = row.runs_against;
  o["coach_id"] = optional_json(row.coach_id);
  o["coach"] = optional_json(row.coach);
  return o;
}

}  // namespace hm::app
