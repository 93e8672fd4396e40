// Lists of years read by the backfill steps.
#pragma once

#include <cstdint>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::app {

// The first column of every row of a query without parameters, as integers in row order.
// The query text is the program's own constant. A query with parameters, a failing step or
// a value that is not an integer is the database error.
std::vector<std::int64_t> query_years(SQLite::Database& db, const char* sql);

// One EXISTS query without parameters.
bool query_exists(SQLite::Database& db, const char* sql);

}  // namespace hm::app
