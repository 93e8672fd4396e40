/*
 * Looks up a program's head coach with one query, prepared anew on each call, and takes just the
 * first row.
 */
#include "app/season_state/head_coach.hpp"

#include <SQLiteCpp/Statement.h>

#include "app/save/column_values.hpp"

namespace hm::app {

std::optional<std::int64_t> find_head_coach(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement st(db, "SELECT id FROM coaches WHERE program_id = ?1 AND role = 'head'");
  st.bind(1, program_id);
  if (!st.executeStep()) return std::nullopt;
  return column_i64(st, 0);
}

}  // namespace hm::app
