/*
 * Answers small questions about programs and coaches with one query each. The readers differ in
 * what an empty result means: those that go through step_or_throw treat it as a database error,
 * while the preseason rank and the last security take it as a normal case and return no value or a
 * default.
 */
#include "app/career/career_readers.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

namespace {

// Turns a missing row into the exception type that SQLiteCpp uses for its own failures, so callers
// handle both alike.
void step_or_throw(SQLite::Statement& st) {
  if (!st.executeStep()) throw SQLite::Exception(kNoRowsText);
}

}  // namespace

std::uint64_t count_programs(SQLite::Database& db) {
  SQLite::Statement st(db, "SELECT COUNT(*) FROM programs");
  step_or_throw(st);
  return static_cast<std::uint64_t>(column_i64(st, 0));
}

// The join ties the coach to the query by id alone, so he need not work at the program. If either
// of the two is missing, no row comes back and the call throws.
HireTerms read_hire_terms(SQLite::Database& db, std::int64_t program_id, std::int64_t coach_id) {
  SQLite::Statement st(db,
                       "SELECT p.prestige, c.hired_year, c.hire_prestige FROM programs p JOIN coaches c ON c.id = ?2 "
                       "WHERE p.id = ?1");
  st.bind(1, program_id);
  st.bind(2, coach_id);
  step_or_throw(st);
  return {column_i64(st, 0), column_optional_i64(st, 1), column_optional_i64(st, 2)};
}

std::optional<std::uint64_t> read_preseason_rank(SQLite::Database& db, std::int64_t year, std::int64_t program_id) {
  SQLite::Statement st(db, "SELECT rank FROM preseason_rankings WHERE year = ?1 AND program_id = ?2");
  st.bind(1, year);
  st.bind(2, program_id);
  if (!st.executeStep()) return std::nullopt;
  return static_cast<std::uint64_t>(column_i64(st, 0));
}

// Only evaluations at this program count, so a coach who has just moved to a new one starts from
// the default again.
std::int32_t read_last_security(SQLite::Database& db, std::int64_t coach_id, std::int64_t program_id) {
  SQLite::Statement st(db,
                       "SELECT security FROM evaluations WHERE coach_id = ?1 AND program_id = ?2 ORDER BY year DESC "
                       "LIMIT 1");
  st.bind(1, coach_id);
  st.bind(2, program_id);
  if (!st.executeStep()) return kNoEvaluationSecurity;
  return static_cast<std::int32_t>(column_i64(st, 0));
}

std::string read_school_name(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement st(db, "SELECT school FROM programs WHERE id = ?1");
  st.bind(1, program_id);
  step_or_throw(st);
  return column_text(st, 0);
}

// COALESCE covers a coach whose hire year is null; a coach who doesn't exist yields no row and
// still throws.
std::int64_t read_hired_year(SQLite::Database& db, std::int64_t coach_id, std::int64_t default_year) {
  SQLite::Statement st(db, "SELECT COALESCE(hired_year, ?2) FROM coaches WHERE id = ?1");
  st.bind(1, coach_id);
  st.bind(2, default_year);
  step_or_throw(st);
  return column_i64(st, 0);
}

std::string read_coach_name(SQLite::Database& db, std::int64_t coach_id) {
  SQLite::Statement st(db, "SELECT first_name || ' ' || last_name FROM coaches WHERE id = ?1");
  st.bind(1, coach_id);
  step_or_throw(st);
  return column_text(st, 0);
}

}  // namespace hm::app
