/*
 * Rebuilds a coach's past from the stored evaluations, seasons and awards and writes it as JSON.
 * build_coach_history finds the coach, loads his evaluations and passes them with his present
 * program to build_coach_stops, which folds consecutive years at one program into a stop.
 * Evaluations are loaded newest first and the stops come out in that order as well; the folding
 * walks the rows backwards and depends on it. The honors are read separately, and the serialize
 * functions only copy finished values.
 */
#include "app/career/coach_history.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/career/career_readers.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/season_state/head_coach.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

using engine::SeasonFinish;

// The column numbers follow the SELECT in load_evaluation_rows, so the two must change together.
// The verdict isn't read from the row but derived from the grade.
EvaluationRow read_evaluation_row(SQLite::Statement& st) {
  EvaluationRow r;
  r.year = column_i64(st, 0);
  r.program_id = column_i64(st, 1);
  r.school = column_text(st, 2);
  r.w = static_cast<std::int32_t>(column_i64(st, 3));
  r.l = static_cast<std::int32_t>(column_i64(st, 4));
  r.finish = engine::parse_finish(column_text(st, 5)).value_or(SeasonFinish::none);
  r.rpi = column_optional_i64(st, 6);
  r.expectation = column_f64(st, 7);
  r.score = column_f64(st, 8);
  r.grade = column_f64(st, 9);
  r.security = static_cast<std::int32_t>(column_i64(st, 10));
  r.fired = column_text(st, 11) == "fired";
  r.verdict = engine::season_verdict(r.grade);
  return r;
}

// The counts are cumulative: a champion adds one to titles, omaha and tournaments alike, a
// regional only to tournaments. This needs SeasonFinish to be declared in ascending order.
void count_finish(CoachStop& stop, SeasonFinish f) {
  if (f == SeasonFinish::champion) ++stop.titles;
  if (f >= SeasonFinish::cws) ++stop.omaha;
  if (f >= SeasonFinish::regional) ++stop.tournaments;
}

using PrestigeMap = std::map<std::pair<std::int64_t, std::int64_t>, std::pair<std::int64_t, std::int64_t>>;

// Loads the seasons of all programs in one pass, keyed by program and year, so that the stops need
// no query per evaluation.
PrestigeMap load_prestige_map(SQLite::Database& db) {
  PrestigeMap out;
  SQLite::Statement st(db, "SELECT program_id, year, prestige_before, prestige_after FROM seasons");
  while (st.executeStep()) {
    out[{column_i64(st, 0), column_i64(st, 1)}] = {column_i64(st, 2), column_i64(st, 3)};
  }
  return out;
}

struct ProgramNow {
  std::string school;
  std::int64_t prestige = 0;
};

ProgramNow read_program_now(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement st(db, "SELECT school, prestige FROM programs WHERE id = ?1");
  st.bind(1, program_id);
  if (!st.executeStep()) throw SQLite::Exception(kNoRowsText);
  return {column_text(st, 0), column_i64(st, 1)};
}

}  // namespace

// The inner joins drop an evaluation whose program has no season row for that year.
// build_coach_stops relies on the descending order.
std::vector<EvaluationRow> load_evaluation_rows(SQLite::Database& db, std::int64_t coach_id) {
  SQLite::Statement st(db,
                       "SELECT e.year, e.program_id, p.school, s.w, s.l, s.finish, s.rpi_rank, e.expectation, e.score, "
                       "e.grade,\n"
                       "e.security, e.outcome\n"
                       "FROM evaluations e JOIN programs p ON p.id = e.program_id\n"
                       "JOIN seasons s ON s.program_id = e.program_id AND s.year = e.year\n"
                       "WHERE e.coach_id = ?1 ORDER BY e.year DESC");
  st.bind(1, coach_id);
  std::vector<EvaluationRow> rows;
  while (st.executeStep()) rows.push_back(read_evaluation_row(st));
  return rows;
}

json::object serialize_season_record(const EvaluationRow& r) {
  json::object o;
  o["year"] = r.year;
  o["program_id"] = r.program_id;
  o["school"] = r.school;
  o["w"] = r.w;
  o["l"] = r.l;
  serialize_finish(o, "finish", r.finish);
  o["rpi"] = optional_json(r.rpi);
  return o;
}

// Evaluations at A in 2020 and 2021, B in 2022 and A in 2023 make three stops, because a return to
// a program starts a new one. Afterwards the stops get their endings, and a present job without an
// evaluation gets a stop of its own.
std::vector<CoachStop> build_coach_stops(SQLite::Database& db, std::int64_t coach_id,
                                         const std::vector<EvaluationRow>& rows,
                                         std::optional<std::int64_t> current_program, const FirstYearRule& first_year) {
  const PrestigeMap prestige = load_prestige_map(db);
  std::vector<CoachStop> stops;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const EvaluationRow& r = *it;
    const auto found = prestige.find({r.program_id, r.year});
    const auto [before, after] = found == prestige.end() ? std::pair<std::int64_t, std::int64_t>{0, 0} : found->second;
    // last can be dereferenced here because each stop gets it on creation and it is cleared only
    // after this loop. A missing year also starts a new stop: 2021 followed by 2023 fails 2021 +
    // 1.
    if (stops.empty() || stops.back().program_id != r.program_id || r.year != *stops.back().last + 1) {
      CoachStop& s = stops.emplace_back();
      s.program_id = r.program_id;
      s.school = r.school;
      s.first = r.year;
      s.last = r.year;
      s.w = r.w;
      s.l = r.l;
      s.prestige_start = before;
      s.prestige_end = after;
    } else {
      // Only the end moves on; prestige_start stays at the value before the stop's first season.
      CoachStop& s = stops.back();
      s.last = r.year;
      s.prestige_end = after;
      s.w += r.w;
      s.l += r.l;
    }
    count_finish(stops.back(), r.finish);
    if (r.fired) stops.back().ended = CoachDeparture::fired;
  }

  // Fills in only stops without an ending, so one marked as fired keeps its mark.
  const auto leave_open_runs = [](std::vector<CoachStop>::iterator from, std::vector<CoachStop>::iterator to) {
    for (auto s = from; s != to; ++s) {
      if (!s->ended) s->ended = CoachDeparture::left;
    }
  };
  if (current_program) {
    if (!stops.empty()) {
      leave_open_runs(stops.begin(), stops.end() - 1);
      CoachStop& newest = stops.back();
      // The stop at his present program is still running, so its last year and ending are both
      // cleared.
      if (newest.program_id == *current_program) {
        newest.last = std::nullopt;
        newest.ended = std::nullopt;
      } else if (!newest.ended) {
        newest.ended = CoachDeparture::left;
      }
    }
    // Covers a coach not yet evaluated at his present program, such as one who has just moved.
    // With no season to draw on, the stop begins and ends with the program's prestige of today.
    if (stops.empty() || stops.back().program_id != *current_program) {
      const ProgramNow now = read_program_now(db, *current_program);
      CoachStop& s = stops.emplace_back();
      s.program_id = *current_program;
      s.school = now.school;
      // The caller either fixes the first year or asks for the stored hire year, with the game's
      // year as the fallback. build_coach_history fixes it to the game's year.
      s.first = std::holds_alternative<std::int64_t>(first_year)
                    ? std::get<std::int64_t>(first_year)
                    : read_hired_year(db, coach_id, std::get<HiredYearRule>(first_year).game_year);
      s.prestige_start = now.prestige;
      s.prestige_end = now.prestige;
    }
  } else {
    leave_open_runs(stops.begin(), stops.end());
  }
  // The stops were built oldest first and are handed out newest first.
  std::reverse(stops.begin(), stops.end());
  return stops;
}

void serialize_stops(json::object& out, const std::vector<CoachStop>& stops) {
  json::array list;
  for (const CoachStop& s : stops) {
    json::object o;
    o["program_id"] = s.program_id;
    o["school"] = s.school;
    o["first"] = s.first;
    o["last"] = optional_json(s.last);
    o["w"] = s.w;
    o["l"] = s.l;
    o["titles"] = s.titles;
    o["omaha"] = s.omaha;
    o["tournaments"] = s.tournaments;
    o["prestige_start"] = s.prestige_start;
    o["prestige_end"] = s.prestige_end;
    // A null ending tells the reader that the stop is still running.
    if (s.ended) {
      o["ended"] = departure_text(*s.ended);
    } else {
      o["ended"] = nullptr;
    }
    list.push_back(std::move(o));
  }
  out["stops"] = std::move(list);
}

// Only winners count, not finalists. The left join keeps national awards, which have no
// conference, and the last sort term is 0 for them, so they precede a conference award of the same
// year.
std::vector<CoachHonor> load_coach_honors(SQLite::Database& db, std::int64_t coach_id) {
  SQLite::Statement st(db,
                       "SELECT a.year, a.program_id, p.school, k.abbrev FROM coach_awards a\n"
                       "JOIN programs p ON p.id = a.program_id LEFT JOIN conferences k ON k.id = a.conference_id\n"
                       "WHERE a.coach_id = ?1 AND a.rank = 1 ORDER BY a.year DESC, a.conference_id IS NOT NULL");
  st.bind(1, coach_id);
  std::vector<CoachHonor> out;
  while (st.executeStep()) {
    out.push_back({column_i64(st, 0), column_i64(st, 1), column_text(st, 2), column_optional_text(st, 3)});
  }
  return out;
}

void serialize_honors(json::object& out, const std::vector<CoachHonor>& honors) {
  json::array list;
  for (const CoachHonor& h : honors) {
    json::object o;
    o["year"] = h.year;
    o["program_id"] = h.program_id;
    o["school"] = h.school;
    o["conference"] = optional_json(h.conference);
    list.push_back(std::move(o));
  }
  out["honors"] = std::move(list);
}

json::object build_coach_history(SQLite::Database& db, std::int64_t coach_id) {
  const GameRow row = load_game_row(db);
  SQLite::Statement coach(db, "SELECT first_name || ' ' || last_name, program_id, retired FROM coaches WHERE id = ?1");
  coach.bind(1, coach_id);
  if (!coach.executeStep()) throw AppError::fixed("no such coach");
  const std::string name = column_text(coach, 0);
  const std::optional<std::int64_t> program = column_optional_i64(coach, 1);
  const bool retired = column_i64(coach, 2) != 0;

  const std::vector<EvaluationRow> rows = load_evaluation_rows(db, coach_id);
  const std::vector<CoachStop> stops = build_coach_stops(db, coach_id, rows, program, row.year);
  // A coach without a program skips the lookup, which would throw when it finds no row.
  const std::optional<std::string> school =
      program ? std::optional<std::string>(read_school_name(db, *program)) : std::nullopt;
  const std::vector<CoachHonor> honors = load_coach_honors(db, coach_id);
  // True only for the head coach of the user's program, not for his assistants. If that program
  // has no head coach, the empty optional equals no id and the result is false.
  const bool yours = row.user_program_id && find_head_coach(db, *row.user_program_id) == coach_id;

  json::object out;
  out["name"] = name;
  out["yours"] = yours;
  out["retired"] = retired;
  out["program_id"] = optional_json(program);
  out["school"] = optional_json(school);
  json::array seasons;
  for (const EvaluationRow& r : rows) {
    json::object o = serialize_season_record(r);
    o["fired"] = r.fired;
    seasons.push_back(std::move(o));
  }
  out["seasons"] = std::move(seasons);
  serialize_stops(out, stops);
  serialize_honors(out, honors);
  return out;
}

}  // namespace hm::app
