#include "app/season_state/recruiting_progress.hpp"

#include <SQLiteCpp/Statement.h>

#include "app/save/column_values.hpp"
#include "app/lib/app_error.hpp"

namespace hm::app {

namespace {

// Steps to the game row's one row; its absence is a database error, as for the game row.
void step_game_row(SQLite::Statement& st) {
  if (!st.executeStep()) throw AppError::database(kNoRowsText);
}

}  // namespace

std::int32_t load_recruiting_week(SQLite::Database& db) {
  SQLite::Statement st(db, "SELECT recruiting_week FROM game WHERE id = 1");
  step_game_row(st);
  return season_columns::i32(st, 0);
}

std::int64_t load_signing_wave(SQLite::Database& db) {
  SQLite::Statement st(db, "SELECT signing_wave FROM game WHERE id = 1");
  step_game_row(st);
  return column_i64(st, 0);
}

}  // namespace hm::app
