// The rows of queries as text, for tests that hold two runs' tables against each other.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::test {

// Every row of each query in its order, one "query|a|b|…" text a row, NULL for a null.
std::vector<std::string> query_rows(SQLite::Database& db, std::initializer_list<const char*> queries);

}  // namespace hm::test
