// A coach's graded seasons and his stops (one per unbroken run at a program), shared by
// the coach profile of any coach and the career view of the user's coach.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <boost/json/fwd.hpp>

#include "app/career/coach_departure.hpp"
#include "engine/career/career_scores.hpp"
#include "engine/season_finish.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct EvaluationRow {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::string school;
  std::int32_t w = 0;
  std::int32_t l = 0;
  engine::SeasonFinish finish = engine::SeasonFinish::none;
  std::optional<std::int64_t> rpi;
  double expectation = 0.0;
  double score = 0.0;
  double grade = 0.0;
  std::int32_t security = 0;
  bool fired = false;
  engine::SeasonVerdict verdict = engine::SeasonVerdict::met;
};

// The coach's evaluations that have a seasons row of the same program and year, newest
// first.
std::vector<EvaluationRow> load_evaluation_rows(SQLite::Database& db, std::int64_t coach_id);

// The season's keys both career views start with: year, program_id, school, w, l, finish,
// rpi.
boost::json::object serialize_season_record(const EvaluationRow& row);

struct CoachStop {
  std::int64_t program_id = 0;
  std::string school;
  std::int64_t first = 0;
  std::optional<std::int64_t> last;  // none while the run goes on
  std::int32_t w = 0;
  std::int32_t l = 0;
  std::int32_t titles = 0;
  std::int32_t omaha = 0;
  std::int32_t tournaments = 0;
  std::int64_t prestige_start = 0;
  std::int64_t prestige_end = 0;
  std::optional<CoachDeparture> ended;
};

// The first season of a current stop that has no graded season yet: a fixed year, or the
// coach's hire year (the game year while he has none).
struct HiredYearRule {
  std::int64_t game_year = 0;
};
using FirstYearRule = std::variant<std::int64_t, HiredYearRule>;

// His stops, newest first, built from his evaluation rows (newest first) and his current
// program.
std::vector<CoachStop> build_coach_stops(SQLite::Database& db, std::int64_t coach_id,
                                         const std::vector<EvaluationRow>& rows,
                                         std::optional<std::int64_t> current_program, const FirstYearRule& first_year);

// "stops": program_id, school, first, last, w, l, titles, omaha, tournaments,
// prestige_start, prestige_end, ended.
void serialize_stops(boost::json::object& out, const std::vector<CoachStop>& stops);

struct CoachHonor {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::string school;
  std::optional<std::string> conference;  // abbreviation; none for the national award
};
// His Coach of the Year wins, newest first, the national award before the conference one.
std::vector<CoachHonor> load_coach_honors(SQLite::Database& db, std::int64_t coach_id);
// "honors": year, program_id, school, conference.
void serialize_honors(boost::json::object& out, const std::vector<CoachHonor>& honors);

// The reply of `coach_history` for any coach; "no such coach" for an unknown id.
boost::json::object build_coach_history(SQLite::Database& db, std::int64_t coach_id);

}  // namespace hm::app
