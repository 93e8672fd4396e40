/*
 * Builds the Season Review reply about the user's head coach from what the season close stored,
 * without changing the save. The evaluation row is the anchor: its program, which may no longer be
 * the user's, selects the season record, the recent grades and the conference invitations. Offers
 * and the carousel are read for the whole year instead. The loaders return plain structs, and the
 * serializers in the unnamed namespace turn offers and departures into JSON in the order given.
 */
#include "app/career/evaluation_view.hpp"

#include <algorithm>
#include <unordered_map>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/career/career_json.hpp"
#include "app/career/career_readers.hpp"
#include "app/career/coach_ratings.hpp"
#include "app/lib/app_error.hpp"
#include "app/rivalry/conference_invites_view.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/rules_store.hpp"
#include "app/season_state/head_coach.hpp"
#include "app/world/program_directory.hpp"
#include "engine/career/career_scores.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// The optional fields keep "not judged on recruiting" apart from a real value of zero; the season
// close stores null there for a coach in his first year at the program.
struct EvaluationRecord {
  std::int64_t program_id = 0;
  double expectation = 0.0;
  double score = 0.0;
  std::optional<double> recruiting;
  std::optional<std::int64_t> class_rank;
  std::optional<std::int64_t> expected_class_rank;
  double grade = 0.0;
  std::int32_t security = 0;
  std::int64_t seasons = 0;
  std::string outcome;
  std::int64_t points = 0;
};

// Looks up by coach and year, not by program, so the evaluation is still found after the coach has
// moved to another program.
std::optional<EvaluationRecord> read_evaluation(SQLite::Database& db, std::int64_t coach_id, std::int64_t year) {
  SQLite::Statement st(db,
                       "SELECT program_id, expectation, score, recruiting, class_rank, expected_class_rank, grade, "
                       "security, seasons,\n"
                       "outcome, points\n"
                       "FROM evaluations WHERE coach_id = ?1 AND year = ?2");
  st.bind(1, coach_id);
  st.bind(2, year);
  if (!st.executeStep()) return std::nullopt;
  EvaluationRecord e;
  e.program_id = column_i64(st, 0);
  e.expectation = column_f64(st, 1);
  e.score = column_f64(st, 2);
  // Checked for null first, so that a missing recruiting part is sent as null and not as 0.0.
  if (!st.isColumnNull(3)) e.recruiting = column_f64(st, 3);
  e.class_rank = column_optional_i64(st, 4);
  e.expected_class_rank = column_optional_i64(st, 5);
  e.grade = column_f64(st, 6);
  e.security = static_cast<std::int32_t>(column_i64(st, 7));
  e.seasons = column_i64(st, 8);
  e.outcome = column_text(st, 9);
  e.points = column_i64(st, 10);
  return e;
}

// Text the engine cannot parse counts as no finish, so an unknown stored value does not stop the
// reply.
engine::SeasonFinish finish_or_none(const std::string& text) {
  return engine::parse_finish(text).value_or(engine::SeasonFinish::none);
}

// Keeps the order of the list it is given, so the sorting done by load_job_offers is what the
// reader of the reply sees.
json::array serialize_offers(const std::vector<JobOfferEntry>& offers) {
  json::array out;
  for (const JobOfferEntry& e : offers) {
    json::object o;
    o["program_id"] = e.offer.program_id;
    o["school"] = e.offer.school;
    o["nickname"] = e.offer.nickname;
    o["conference"] = e.offer.conference;
    o["prestige"] = e.offer.prestige;
    o["team_ovr"] = e.team_ovr;
    o["w"] = e.offer.wins;
    o["l"] = e.offer.losses;
    serialize_finish(o, "finish", e.offer.finish);
    o["opened"] = departure_text(e.opened);
    o["status"] = e.offer.status;
    out.push_back(std::move(o));
  }
  return out;
}

json::array serialize_carousel(const std::vector<CarouselEntry>& entries) {
  json::array out;
  for (const CarouselEntry& c : entries) {
    json::object o;
    o["program_id"] = c.program_id;
    o["school"] = c.school;
    o["prestige"] = c.prestige;
    o["coach_id"] = c.coach_id;
    o["coach"] = c.coach;
    o["seasons"] = c.seasons;
    o["departure"] = departure_text(c.departure);
    o["yours"] = c.yours;
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace

// Both the seasons row and the program row must exist, since the join drops either alone. Throwing
// keeps a missing season from passing as a 0-0 record.
SeasonSummary load_season_summary(SQLite::Database& db, std::int64_t program_id, std::int64_t year) {
  SQLite::Statement st(db,
                       "SELECT p.school, s.w, s.l, s.rpi_rank, s.finish FROM seasons s JOIN programs p ON p.id = "
                       "s.program_id\n"
                       "WHERE s.program_id = ?1 AND s.year = ?2");
  st.bind(1, program_id);
  st.bind(2, year);
  if (!st.executeStep()) throw SQLite::Exception(kNoRowsText);
  return {column_text(st, 0), static_cast<std::int32_t>(column_i64(st, 1)),
          static_cast<std::int32_t>(column_i64(st, 2)), column_optional_i64(st, 3), column_text(st, 4)};
}

// The limit of four covers the given year and the three evaluations before it, the same number of
// earlier grades the season close weighs for job security. Only evaluations at this program count,
// so a move starts the list afresh.
std::vector<EvaluationHistoryRow> load_recent_grades(SQLite::Database& db, std::int64_t coach_id,
                                                     std::int64_t program_id, std::int64_t year) {
  SQLite::Statement st(db,
                       "SELECT grade, security FROM evaluations WHERE coach_id = ?1 AND program_id = ?2 AND year <= "
                       "?3\n"
                       "ORDER BY year DESC LIMIT 4");
  st.bind(1, coach_id);
  st.bind(2, program_id);
  st.bind(3, year);
  std::vector<EvaluationHistoryRow> out;
  while (st.executeStep()) out.push_back(read_evaluation_history_row(st));
  return out;
}

std::vector<JobOfferEntry> load_job_offers(SQLite::Database& db, const GameRow& row) {
  // The seasons and evaluations joins are outer joins, so an offer stays in the list when either
  // row is missing, with a 0-0 record, no finish or 'fired' filled in. The outcome test sits in
  // the join condition for the same reason: in the WHERE clause it would drop offers that have no
  // matching evaluation. The column order is what read_job_offer_row reads by position.
  SQLite::Statement st(db,
                       "SELECT o.program_id, p.school, p.nickname, k.abbrev, p.prestige, COALESCE(s.w, 0), "
                       "COALESCE(s.l, 0),\n"
                       "COALESCE(s.finish, 'none'), COALESCE(e.outcome, 'fired'), o.status\n"
                       "FROM job_offers o JOIN programs p ON p.id = o.program_id JOIN conferences k ON k.id = "
                       "p.conference_id\n"
                       "LEFT JOIN seasons s ON s.program_id = o.program_id AND s.year = o.year\n"
                       "LEFT JOIN evaluations e ON e.program_id = o.program_id AND e.year = o.year AND e.outcome != "
                       "'kept'\n"
                       "WHERE o.year = ?1 ORDER BY p.prestige DESC");
  st.bind(1, row.year);
  std::vector<JobOfferEntry> out;
  while (st.executeStep()) {
    JobOfferEntry& e = out.emplace_back();
    e.offer = read_job_offer_row(st);
    e.team_ovr = program_team_overall(db, e.offer.program_id);
    // Only two outcomes are possible here: a departure set on the offer row means retired, and
    // anything else counts as fired.
    e.opened = e.offer.departure ? CoachDeparture::retired : CoachDeparture::fired;
  }
  return out;
}

// Two kinds of row qualify: any coach whose outcome is not 'kept', and the user's coach when he
// was evaluated at a program other than his present one. The second catches a kept coach who took
// another job during the review.
std::vector<CarouselEntry> load_carousel(SQLite::Database& db, const GameRow& row, std::int64_t coach_id) {
  SQLite::Statement st(db,
                       "SELECT e.program_id, p.school, p.prestige, k.first_name || ' ' || k.last_name, e.seasons, "
                       "e.outcome,\n"
                       "e.coach_id = ?2, e.coach_id\n"
                       "FROM evaluations e JOIN programs p ON p.id = e.program_id JOIN coaches k ON k.id = "
                       "e.coach_id\n"
                       "WHERE e.year = ?1 AND (e.outcome != 'kept' OR (e.coach_id = ?2 AND e.program_id IS NOT ?3))\n"
                       "ORDER BY p.prestige DESC, p.school");
  st.bind(1, row.year);
  st.bind(2, coach_id);
  // With no program, null is bound. IS NOT treats null as an ordinary value, so the user's own row
  // still qualifies; with != the comparison would yield null and the row would vanish.
  if (row.user_program_id) {
    st.bind(3, *row.user_program_id);
  } else {
    st.bind(3);
  }
  std::vector<CarouselEntry> out;
  while (st.executeStep()) {
    CarouselEntry& c = out.emplace_back();
    c.program_id = column_i64(st, 0);
    c.school = column_text(st, 1);
    c.prestige = column_i64(st, 2);
    c.coach = column_text(st, 3);
    c.seasons = column_i64(st, 4);
    const std::string outcome = column_text(st, 5);
    c.yours = column_i64(st, 6) != 0;
    c.coach_id = column_i64(st, 7);
    // A 'kept' row gets this far only for the user's coach after a move, so it reads as left. If
    // he was fired and then moved, the outcome is still 'fired' and the default departure stands.
    if (c.yours && outcome == "kept") {
      c.departure = CoachDeparture::left;
    } else if (outcome == "retired") {
      c.departure = CoachDeparture::retired;
    }
  }
  // The query's collation may differ from byte order; the list is defined in byte order.
  std::stable_sort(out.begin(), out.end(), [](const CarouselEntry& a, const CarouselEntry& b) {
    // Prestige decides first, and byte order only breaks ties: at equal prestige "Zeta" comes
    // before "alpha", since capitals have lower byte values.
    if (a.prestige != b.prestige) return a.prestige > b.prestige;
    return a.school < b.school;
  });
  return out;
}

// Checks run from the cheapest to the most specific: phase, program, head coach, evaluation. Only
// then is the reply built, so a refusal never leaves a half-filled object.
json::object build_evaluation_view(SQLite::Database& db, const GameRow& row) {
  if (row.phase != engine::Phase::postseason_wrap) throw AppError::fixed("evaluations come with Season Review");
  const std::int64_t program = require_user_program(row);
  const std::optional<std::int64_t> coach = find_head_coach(db, program);
  if (!coach) throw AppError::fixed("choose a program first");
  const Rules rules = load_rules(db);
  const std::uint64_t n = count_programs(db);

  const std::optional<EvaluationRecord> found = read_evaluation(db, *coach, row.year);
  if (!found) throw AppError::fixed("no evaluation this season");
  const EvaluationRecord& e = *found;
  // From here on e.program_id is the program that was judged, while program is where the user
  // coaches now. Mixing them up would show the new school's record beside the old school's grade.
  const SeasonSummary season = load_season_summary(db, e.program_id, row.year);
  const std::vector<EvaluationHistoryRow> recent = load_recent_grades(db, *coach, e.program_id, row.year);
  // Set only after a move: evaluated at program 12 and now at 40, the reply describes 12's season
  // and names 40 here.
  const std::optional<std::string> moved_to =
      program == e.program_id ? std::nullopt : std::optional<std::string>(read_school_name(db, program));

  json::object out;
  out["year"] = row.year;
  out["school"] = season.school;
  out["expectation"] = e.expectation;
  out["score"] = e.score;
  serialize_goal(out, engine::expected_finish(e.expectation, n, rules.field));
  out["rpi"] = optional_json(season.rpi_rank);
  serialize_finish(out, "finish", finish_or_none(season.finish));
  out["w"] = season.w;
  out["l"] = season.l;
  out["class_rank"] = optional_json(e.class_rank);
  out["expected_class_rank"] = optional_json(e.expected_class_rank);
  out["recruiting"] = optional_json(e.recruiting);
  out["grade"] = e.grade;
  serialize_verdict(out, engine::season_verdict(e.grade));
  json::array grades;
  for (const EvaluationHistoryRow& g : recent) grades.emplace_back(g.grade);
  out["grades"] = std::move(grades);
  // The first entry is this year's evaluation, as the query includes the year and sorts newest
  // first. The second is therefore the security he carried into the season; with a single entry
  // the constant stands in for it.
  out["security_before"] = recent.size() >= 2 ? recent[1].security : kNoEvaluationSecurity;
  out["security"] = e.security;
  serialize_security_status(out, engine::security_status(e.security));
  out["seasons"] = e.seasons;
  // Follows the stored outcome and not the security, so a firing that was stood down at the season
  // close reads as false.
  out["fired"] = e.outcome == "fired";
  out["firing"] = rules.coach_firing;
  out["moved_to"] = optional_json(moved_to);
  out["offers"] = serialize_offers(load_job_offers(db, row));
  serialize_conference_invites(out, load_conference_invites_view(db, row, e.program_id));
  out["carousel"] = serialize_carousel(load_carousel(db, row, *coach));
  out["points"] = e.points;
  serialize_coach_field(out, read_coach_ratings(db, *coach));
  return out;
}

}  // namespace hm::app
