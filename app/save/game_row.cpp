/*
 * Copies the columns of the single game row out through the strict readers, ends the query, and
 * only then interprets the phase text.
 */
#include "app/save/game_row.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"

namespace hm::app {

GameRow load_game_row(SQLite::Database& db) {
  SQLite::Statement query(db, "SELECT seed, year, phase, user_program_id FROM game WHERE id = 1");
  if (!query.executeStep()) throw AppError::database(kNoRowsText);
  GameRow row;
  row.seed = column_i64(query, 0);
  row.year = column_i64(query, 1);
  const std::string phase = column_text(query, 2);
  row.user_program_id = column_optional_i64(query, 3);
  // Ends the read; the phase text was copied out above, so it stays usable for parsing and for the
  // error message.
  query.reset();
  const auto parsed = engine::parse_phase(phase);
  if (!parsed) throw AppError::damaged(engine::unknown_phase_text(phase));
  row.phase = *parsed;
  return row;
}

std::int64_t require_user_program(const GameRow& row) {
  if (!row.user_program_id) throw AppError::fixed("choose a program first");
  return *row.user_program_id;
}

}  // namespace hm::app
