// The text of an insert of several rows at once.
#pragma once

#include <cstddef>
#include <string>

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

}  // namespace hm::app
