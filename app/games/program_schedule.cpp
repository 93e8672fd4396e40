/*
 * Reads one program's games of a year and turns a game into JSON. A single query takes the
 * program's point of view: the other team becomes the opponent, and the runs are swapped when the
 * program is away. Week and weekday are worked out from the day rather than read.
 */
#include "app/games/program_schedule.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

std::vector<ProgramGame> program_schedule(SQLite::Database& db, std::int64_t program_id,
                                          std::int64_t year) {
  // For program 12 playing away at 40, with away_runs 3 and home_runs 5, the row gives opponent
  // 40, runs for 3 and runs against 5. The rivalry lookup puts the smaller id first, here (12,
  // 40), so it matches only pairs stored that way round.
  SQLite::Statement st(
      db,
      "SELECT g.id, g.day, g.stage, g.conference, g.home_id = ?1, o.id, o.school, "
      "CASE WHEN g.home_id = ?1 THEN g.home_runs ELSE g.away_runs END, "
      "CASE WHEN g.home_id = ?1 THEN g.away_runs ELSE g.home_runs END, g.managed, "
      "EXISTS (SELECT 1 FROM rivalries r WHERE r.program_a = MIN(g.home_id, g.away_id) "
      "AND r.program_b = MAX(g.home_id, g.away_id)) "
      "FROM games g JOIN programs o "
      "ON o.id = CASE WHEN g.home_id = ?1 THEN g.away_id ELSE g.home_id END "
      "WHERE g.year = ?2 AND (g.home_id = ?1 OR g.away_id = ?1) ORDER BY g.day, g.id");
  st.bind(1, program_id);
  st.bind(2, year);
  std::vector<ProgramGame> games;
  while (st.executeStep()) {
    ProgramGame g;
    g.id = column_i64(st, 0);
    g.day = season_columns::i32(st, 1);
    g.week = engine::week_of_day(g.day);
    g.weekday = engine::weekday_name(g.day);
    g.stage = column_text(st, 2);
    g.conference = season_columns::flag(st, 3);
    g.home = season_columns::flag(st, 4);
    g.opponent_id = column_i64(st, 5);
    g.opponent = column_text(st, 6);
    g.runs_for = season_columns::optional_u32(st, 7);
    g.runs_against = season_columns::optional_u32(st, 8);
    g.managed = season_columns::flag(st, 9);
    g.rival = season_columns::flag(st, 10);
    games.push_back(std::move(g));
  }
  return games;
}

// Boost.JSON objects keep insertion order, so the order of these assignments is the order of the
// keys in the output.
json::object serialize_program_game(const ProgramGame& g) {
  json::object o;
  o["id"] = g.id;
  o["day"] = g.day;
  o["week"] = g.week;
  o["weekday"] = g.weekday;
  o["stage"] = g.stage;
  o["home"] = g.home;
  o["conference"] = g.conference;
  o["opponent_id"] = g.opponent_id;
  o["opponent"] = g.opponent;
  o["runs_for"] = optional_json(g.runs_for);
  o["runs_against"] = optional_json(g.runs_against);
  o["managed"] = g.managed;
  o["rival"] = g.rival;
  return o;
}

}  // namespace hm::app
