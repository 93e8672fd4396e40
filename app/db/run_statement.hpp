// Running a prepared write again with new values.
#pragma once

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/VariadicBind.h>

namespace hm::app {

// Resets the statement, binds the values to ?1, ?2, ... in order and runs it; returns the
// number of rows it changed.
template <class... Values>
int run_statement(SQLite::Statement& statement, const Values&... values) {
  statement.reset();
  SQLite::bind(statement, values...);
  return statement.exec();
}

}  // namespace hm::app
