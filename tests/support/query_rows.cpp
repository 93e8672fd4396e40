/*
 * The queries run in the order given, and each row's text opens with its own query, so equal
 * values from different queries still give different lines.
 */
#include "tests/support/query_rows.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::test {

std::vector<std::string> query_rows(SQLite::Database& db, std::initializer_list<const char*> queries) {
  std::vector<std::string> out;
  for (const char* sql : queries) {
    SQLite::Statement st(db, sql);
    while (st.executeStep()) {
      std::string line = sql;
      for (int c = 0; c < st.getColumnCount(); ++c) {
        line += '|';
        line += st.getColumn(c).isNull() ? "NULL" : st.getColumn(c).getString();
      }
      out.push_back(std::move(line));
    }
  }
  return out;
}

}  // namespace hm::test
