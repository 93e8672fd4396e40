/*
 * Moves the league rules between Rules and the JSON text in the `rules` column of game row 1, one
 * query per call.
 */
#include "app/save/rules_store.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_read_error.hpp"
#include "app/save/rules_json.hpp"

namespace hm::app {

Rules load_rules(SQLite::Database& db) {
  SQLite::Statement query(db, "SELECT rules FROM game WHERE id = 1");
  // A missing game row is a database error, unlike a NULL column, which is an ordinary save with
  // default rules.
  if (!query.executeStep()) throw AppError::database(kNoRowsText);
  const std::optional<std::string> text = column_optional_text(query, 0);
  query.reset();
  if (!text) return Rules{};
  try {
    return read_rules_text(*text);
  } catch (const JsonReadError& e) {
    throw AppError::damaged(std::string("league rules: ") + e.what());
  }
}

void store_rules(SQLite::Database& db, const Rules& rules) {
  SQLite::Statement update(db, "UPDATE game SET rules = ?1 WHERE id = 1");
  update.bind(1, serialize_rules(rules));
  update.exec();
}

}  // namespace hm::app
