/*
 * Decides whether the current phase may be left, with one test for each phase that waits for
 * something. The answers come from the save's tables at the time of the call and nothing is
 * remembered between calls. The caller passes a GameRow it has already loaded, whose phase picks
 * the test and whose year and program feed it.
 */
#include "app/game_state/phase_readiness.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/game_state/brackets.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/season_state/head_coach.hpp"
#include "app/season_state/recruiting_progress.hpp"

namespace hm::app {

namespace {

using engine::Phase;

// Compared for equality with load_recruiting_week: any other week, lower or higher, holds the
// recruiting phase.
constexpr std::int32_t kSigningDone = 6;

// Asks whether an unplayed regular game exists, so a year with no regular games at all also counts
// as played. Bracket games have other stages and do not hold the season.
bool regular_season_played(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db,
                       "SELECT EXISTS (SELECT 1 FROM games WHERE year = ?1 AND stage = 'regular' "
                       "AND home_runs IS NULL)");
  st.bind(1, year);
  st.executeStep();
  return column_i64(st, 0) == 0;
}

// Only a firing by the program the user still coaches holds the season: once the user takes
// a job elsewhere, the evaluation's program no longer matches.
bool head_coach_not_fired_here(SQLite::Database& db, const GameRow& row) {
  // Each missing piece (no program, no head coach, no evaluation this year) lets the season go on;
  // only a matching firing stops it.
  if (!row.user_program_id) return true;
  auto coach = find_head_coach(db, *row.user_program_id);
  if (!coach) return true;
  SQLite::Statement st(db,
                       "SELECT program_id, outcome FROM evaluations WHERE coach_id = ?1 AND year = ?2");
  st.bind(1, *coach);
  st.bind(2, row.year);
  if (!st.executeStep()) return true;
  std::int64_t program = column_i64(st, 0);
  std::string outcome = column_text(st, 1);
  return !(outcome == "fired" && program == *row.user_program_id);
}

}  // namespace

bool can_advance_phase(SQLite::Database& db, const GameRow& row) {
  switch (row.phase) {
    case Phase::preseason: return row.user_program_id.has_value();
    case Phase::regular_season: return regular_season_played(db, row.year);
    case Phase::postseason: return load_national_champion(db, row.year).has_value();
    case Phase::postseason_wrap: return head_coach_not_fired_here(db, row);
    case Phase::recruiting: return load_recruiting_week(db) == kSigningDone;
    case Phase::program_investment:
    case Phase::roster_attrition:
    case Phase::class_rankings:
    case Phase::development: return true;
  }
  return true;
}

}  // namespace hm::app
