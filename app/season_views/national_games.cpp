/*
 * Turns one week number into a range of days, reads the year's regular-season games in that range
 * with both schools' names, and writes them out as JSON. A single query does the work, including
 * the rivalry test, so no further lookups are made per game. Unplayed games stay in the list with
 * their result fields unset.
 */
#include "app/season_views/national_games.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

std::vector<NationalGame> load_national_games(SQLite::Database& db, std::int64_t year,
                                              std::int32_t week) {
  if (week < 1 || week > engine::kRegularSeasonWeeks) return {};
  // The rivalry lookup puts the smaller program id first, so it finds a pair stored in that order
  // whichever team is at home. The joins to programs are inner, so a game is listed only if both
  // its teams have a row there.
  SQLite::Statement st(
      db,
      "SELECT g.id, g.day, g.home_id, h.school, g.away_id, a.school, g.home_runs, g.away_runs, "
      "g.home_hits, g.away_hits, g.home_errors, g.away_errors, g.conference, "
      "EXISTS (SELECT 1 FROM rivalries r WHERE r.program_a = MIN(g.home_id, g.away_id) "
      "AND r.program_b = MAX(g.home_id, g.away_id)) "
      "FROM games g JOIN programs h ON h.id = g.home_id JOIN programs a ON a.id = g.away_id "
      "WHERE g.year = ?1 AND g.stage = 'regular' AND g.day >= ?2 AND g.day < ?3 "
      "ORDER BY g.day, g.id");
  st.bind(1, year);
  // The range includes its start and excludes its end: with seven-day weeks, week 3 covers days 14
  // to 20.
  st.bind(2, engine::kDaysPerWeek * (week - 1));
  st.bind(3, engine::kDaysPerWeek * week);
  std::vector<NationalGame> out;
  while (st.executeStep()) {
    NationalGame& g = out.emplace_back();
    g.id = column_i64(st, 0);
    g.day = season_columns::i32(st, 1);
    g.week = week;
    g.weekday = engine::weekday_name(g.day);
    g.home_id = column_i64(st, 2);
    g.home = column_text(st, 3);
    g.away_id = column_i64(st, 4);
    g.away = column_text(st, 5);
    // The pointers must stay in the order of columns 6 to 11 of the query, since the loop pairs
    // them by position alone.
    std::optional<std::uint32_t>* results[] = {&g.home_runs, &g.away_runs,   &g.home_hits,
                                               &g.away_hits, &g.home_errors, &g.away_errors};
    for (int i = 0; i < 6; ++i) *results[i] = season_columns::optional_u32(st, 6 + i);
    g.conference = season_columns::flag(st, 12);
    g.rival = season_columns::flag(st, 13);
  }
  return out;
}

json::array serialize_national_games(const std::vector<NationalGame>& games) {
  json::array out;
  out.reserve(games.size());
  for (const NationalGame& g : games) {
    json::object o;
    o["id"] = g.id;
    o["day"] = g.day;
    o["week"] = g.week;
    o["weekday"] = g.weekday;
    o["home_id"] = g.home_id;
    o["home"] = g.home;
    o["away_id"] = g.away_id;
    o["away"] = g.away;
    o["home_runs"] = optional_json(g.home_runs);
    o["away_runs"] = optional_json(g.away_runs);
    o["home_hits"] = optional_json(g.home_hits);
    o["away_hits"] = optional_json(g.away_hits);
    o["home_errors"] = optional_json(g.home_errors);
    o["away_errors"] = optional_json(g.away_errors);
    o["conference"] = g.conference;
    o["rival"] = g.rival;
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
