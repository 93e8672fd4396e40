/*
 * Turns a roster shortage into an error that names the school. The name is looked up only once a
 * shortage is known, so a full roster costs no query.
 */
#include "app/lineup/roster_shortage_error.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

AppError roster_shortage_error(SQLite::Database& db, engine::RosterShortage shortage,
                               std::int64_t program) {
  SQLite::Statement st(db, "SELECT school FROM programs WHERE id = ?1");
  st.bind(1, program);
  // A missing program row is thrown from here, not returned, so callers get the database error in
  // place of the shortage message.
  if (!st.executeStep()) throw AppError::database(kNoRowsText);
  return AppError::fixed(engine::roster_shortage_text(shortage, column_text(st, 0)));
}

void require_playable_roster(SQLite::Database& db, const engine::GameRoster& roster,
                             std::int64_t program) {
  if (const auto shortage = engine::roster_shortage(roster)) {
    throw roster_shortage_error(db, *shortage, program);
  }
}

}  // namespace hm::app
