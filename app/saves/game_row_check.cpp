/*
 * Asks a read-only connection for the table and then its row, turning absence or corruption into a
 * damaged-save error.
 */
#include "app/saves/game_row_check.hpp"

#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/lib/app_error.hpp"

namespace hm::app {

void refuse_file_without_game(const std::filesystem::path& file) {
  bool has_game = false;
  try {
    auto db = open_save_read_only(file);
    // Preparing a query on a missing table throws, so the schema is asked first.
    SQLite::Statement table(*db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'game'");
    if (table.executeStep()) {
      SQLite::Statement row(*db, "SELECT 1 FROM game WHERE id = 1");
      has_game = row.executeStep();
    }
  } catch (const SQLite::Exception& e) {
    // The low byte is the primary code, so extended corruption codes match too.
    if ((e.getErrorCode() & 0xFF) == SQLITE_CORRUPT) throw AppError::damaged("database disk image is malformed");
    throw;
  }
  if (!has_game) throw AppError::damaged("missing game row");
}

}  // namespace hm::app
