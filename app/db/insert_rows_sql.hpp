// The text of an insert of several rows at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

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

// Inserts `rows` in list order, `per_insert` rows to a statement (rowids follow the list),
// `bind_row(statement, first parameter, row)` binding each row's `columns` values.
template <class Row, class Bind>
void insert_rows_in_order(SQLite::Database& db, const char* head, std::size_t columns, const std::vector<Row>& rows,
                          std::size_t per_insert, Bind bind_row) {
  std::unique_ptr<SQLite::Statement> full;
  for (std::size_t first = 0; first < rows.size(); first += per_insert) {
    const std::size_t count = std::min(per_insert, rows.size() - first);
    std::unique_ptr<SQLite::Statement> part;
    if (count == per_insert && !full) full = std::make_unique<SQLite::Statement>(db, insert_rows_sql(head, count, columns));
    if (count < per_insert) part = std::make_unique<SQLite::Statement>(db, insert_rows_sql(head, count, columns));
    SQLite::Statement& insert = count == per_insert ? *full : *part;
    for (std::size_t i = 0; i < count; ++i) bind_row(insert, static_cast<int>(i * columns) + 1, rows[first + i]);
    insert.exec();
    insert.reset();
  }
}

}  // namespace hm::app
