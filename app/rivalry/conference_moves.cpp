/*
 * Reads a program's conference standing and its changes of conference straight from the seasons,
 * programs and conferences tables, writing nothing. The invitation wait is built in two steps:
 * recent_conference_move finds the year of the last change, and next_invite_year adds kMoveWait to
 * it. The other lookups stand alone.
 */
#include "app/rivalry/conference_moves.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"

namespace hm::app {

namespace {

// Seasons a program waits after a move before it can be invited again.
constexpr std::int64_t kMoveWait = 5;

}  // namespace

bool was_conference_champion(SQLite::Database& db, std::int64_t program_id, std::int64_t year) {
  SQLite::Statement st(db, "SELECT conf_rank = 1 FROM seasons WHERE program_id = ?1 AND year = ?2");
  st.bind(1, program_id);
  st.bind(2, year);
  return st.executeStep() && column_i64(st, 0) != 0;
}

std::optional<std::int64_t> recent_conference_move(SQLite::Database& db, std::int64_t program_id, std::int64_t year) {
  SQLite::Statement now(db,
                        "SELECT s.conference_id IS NOT NULL AND s.conference_id != p.conference_id\n"
                        "FROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.program_id = ?1 AND s.year = ?2");
  now.bind(1, program_id);
  now.bind(2, year);
  // The season row keeps the conference the year was played in, so a mismatch with programs means
  // a move since then. A season without a conference yields 0 here and falls through to the
  // history.
  if (now.executeStep() && column_i64(now, 0) != 0) return year;
  // Consecutive seasons are paired and the earlier year is kept: 2030 in conference 4 and 2031 in
  // conference 7 gives 2030. A null conference on either side matches nothing.
  SQLite::Statement last(db,
                         "SELECT MAX(a.year) FROM seasons a JOIN seasons b ON b.program_id = a.program_id AND b.year = "
                         "a.year + 1\n"
                         "WHERE a.program_id = ?1 AND a.conference_id != b.conference_id");
  last.bind(1, program_id);
  // MAX without GROUP BY gives a row even when nothing matched, so a program that never moved
  // comes out as the null read below.
  if (!last.executeStep()) return std::nullopt;
  return column_optional_i64(last, 0);
}

std::int64_t current_conference_of_program(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement st(db, "SELECT conference_id FROM programs WHERE id = ?1");
  st.bind(1, program_id);
  if (!st.executeStep()) throw AppError::fixed("no such program");
  return column_i64(st, 0);
}

std::string load_conference_abbrev(SQLite::Database& db, std::int64_t conference_id) {
  SQLite::Statement st(db, "SELECT abbrev FROM conferences WHERE id = ?1");
  st.bind(1, conference_id);
  if (!st.executeStep()) throw SQLite::Exception(kNoRowsText);
  return column_text(st, 0);
}

std::optional<std::int64_t> next_invite_year(SQLite::Database& db, std::int64_t program_id, std::int64_t year) {
  const std::optional<std::int64_t> last = recent_conference_move(db, program_id, year);
  // With a last move in 2030, asking in 2034 returns 2035, while asking in 2035 returns nothing
  // because the wait is over.
  if (!last || year >= *last + kMoveWait) return std::nullopt;
  return *last + kMoveWait;
}

}  // namespace hm::app
