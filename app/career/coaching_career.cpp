/*
 * Assembles the user's career reply from the save, reading only. The user's program leads to its
 * head coach, and that coach's id drives the seasons, stops, reputation and ratings. The
 * evaluation rows are loaded once and serve both the season list and the stops. Declined offers
 * are the exception: they are read for the whole save, without a coach id.
 */
#include "app/career/coaching_career.hpp"

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/career/career_json.hpp"
#include "app/career/career_readers.hpp"
#include "app/career/coach_history.hpp"
#include "app/career/coach_ratings.hpp"
#include "app/career/job_market.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/rules_store.hpp"
#include "app/season_state/head_coach.hpp"

namespace hm::app {

namespace json = boost::json;

// The inner join supplies the school and its present prestige, so an offer whose program has no
// row is left out.
std::vector<TurnedDownOffer> load_turned_down_offers(SQLite::Database& db) {
  SQLite::Statement st(db,
                       "SELECT o.year, o.program_id, p.school, p.prestige FROM job_offers o JOIN programs p ON p.id = "
                       "o.program_id\n"
                       "WHERE o.status = 'declined' ORDER BY o.year DESC, p.prestige DESC");
  std::vector<TurnedDownOffer> out;
  while (st.executeStep()) out.push_back({column_i64(st, 0), column_i64(st, 1), column_text(st, 2), column_i64(st, 3)});
  return out;
}

json::object build_coaching_career(SQLite::Database& db, const GameRow& row) {
  const std::int64_t program = require_user_program(row);
  const std::optional<std::int64_t> coach = find_head_coach(db, program);
  // A program without a head coach gives the same refusal as having no program at all.
  if (!coach) throw AppError::fixed("choose a program first");

  json::object out;
  out["name"] = read_coach_name(db, *coach);
  const std::vector<EvaluationRow> rows = load_evaluation_rows(db, *coach);
  json::array seasons;
  for (const EvaluationRow& r : rows) {
    // The shared season keys come first; the grading details are added to the same object.
    json::object o = serialize_season_record(r);
    o["expectation"] = r.expectation;
    o["score"] = r.score;
    o["grade"] = r.grade;
    serialize_verdict(o, r.verdict);
    o["security"] = r.security;
    o["fired"] = r.fired;
    seasons.push_back(std::move(o));
  }
  out["seasons"] = std::move(seasons);
  // Needs the rows newest first, as loaded. The program and the rule cover a current stop that has
  // no graded season yet.
  serialize_stops(out, build_coach_stops(db, *coach, rows, program, HiredYearRule{row.year}));
  json::array turned_down;
  for (const TurnedDownOffer& t : load_turned_down_offers(db)) {
    json::object o;
    o["year"] = t.year;
    o["program_id"] = t.program_id;
    o["school"] = t.school;
    o["prestige"] = t.prestige;
    turned_down.push_back(std::move(o));
  }
  out["turned_down"] = std::move(turned_down);
  out["reputation"] = coach_reputation(db, *coach);
  out["firing"] = load_rules(db).coach_firing;
  serialize_coach_field(out, read_coach_ratings(db, *coach));
  return out;
}

}  // namespace hm::app
