/*
 * Runs parameterless queries for the backfill steps, so that a query unfit for its reader throws
 * instead of passing for an answer.
 */
#include "app/saves/year_lists.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <string>

#include "app/save/columns.hpp"

namespace hm::app {

std::vector<std::int64_t> query_years(SQLite::Database& db, const char* sql) {
  SQLite::Statement query(db, sql);
  // An unbound parameter would read as NULL and quietly select nothing.
  if (const int wanted = query.getBindParameterCount(); wanted != 0) {
    throw SQLite::Exception("Wrong number of parameters passed to query. Got 0, needed " +
                            std::to_string(wanted));
  }
  std::vector<std::int64_t> years;
  while (query.executeStep()) years.push_back(column_i64(query, 0));
  return years;
}

bool query_exists(SQLite::Database& db, const char* sql) {
  SQLite::Statement query(db, sql);
  // EXISTS gives one row even when it finds nothing, so no row at all means some other query.
  if (!query.executeStep()) throw SQLite::Exception(kNoRowsText);
  return column_i64(query, 0) != 0;
}

}  // namespace hm::app
