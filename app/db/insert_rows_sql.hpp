// The text of an insert of several rows at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::app {

// `head` ("INSERT INTO t (a, b) VALUES ") followed by `rows` rows "(?,…,?)" of `columns`
// parameters each, numbered in order from 1.
inline std::string insert_rows_sql(const char* head, std::size_t rows, std::size_t columns) {
  std::string sql = head;
  for (std::size_t r = 0; r < rows; ++r) {
    sql += r == 0 ? "(" : ",(";
    for (std::size_t c = 0; c < columns; ++c) sql += c == 0 ? "?" : ",?";
    sql += ')';
  }
  return sql;
}

// Inserts `count` rows in order, `per_insert` to a statement, so that their rowids follow
// the order: `bind_row(statement, first parameter, row index)` binds each row's `columns`
// values; `tail` follows the rows (an upsert's ON CONFLICT clause).
template <class Bind>
void insert_rows_in_order(SQLite::Database& db, const char* head, std::size_t columns, std::size_t count,
                          std::size_t per_insert, Bind bind_row, const std::string& tail = {}) {
  const auto statement = [&](std::size_t rows) {
    return std::make_unique<SQLite::Statement>(db, insert_rows_sql(head, rows, columns) + tail);
  };
  std::unique_ptr<SQLite::Statement> full;
  for (std::size_t first = 0; first < count; first += per_insert) {
    const std::size_t rows = std::min(per_insert, count - first);
    std::unique_ptr<SQLite::Statement> part;
    if (rows == per_insert && !full) full = statement(rows);
    if (rows < per_insert) part = statement(rows);
    SQLite::Statement& insert = rows == per_insert ? *full : *part;
    for (std::size_t i = 0; i < rows; ++i) bind_row(insert, static_cast<int>(i * columns) + 1, first + i);
    insert.exec();
    insert.reset();
  }
}

}  // namespace hm::app
