// Strict readers of result columns. SQLite converts between storage classes on request
// (NULL reads as 0); these refuse instead, with a database error naming the column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace SQLite {
class Statement;
}

namespace hm::app {

// Each throws SQLite::Exception (a database error) when the value is of another storage
// class, or text that is not UTF-8.
std::int64_t column_i64(SQLite::Statement& row, int index);
std::optional<std::int64_t> column_optional_i64(SQLite::Statement& row, int index);
std::string column_text(SQLite::Statement& row, int index);
std::optional<std::string> column_optional_text(SQLite::Statement& row, int index);
// A real, or an integer as a real.
double column_f64(SQLite::Statement& row, int index);

// The database error of a query that has no row where one was required.
inline constexpr const char* kNoRowsText = "Query returned no rows";

}  // namespace hm::app
