/*
 * Looks up the newest year's development and recruiting amounts of a program, through a reusable
 * statement or a one-off reader.
 */
#include "app/budget/latest_program_budget.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

ProgramBudgetReader::ProgramBudgetReader(SQLite::Database& db)
    : query_(std::make_unique<SQLite::Statement>(
          db, "SELECT development, recruiting FROM budgets WHERE program_id = ?1 ORDER BY year DESC LIMIT 1")) {}

ProgramBudgetReader::~ProgramBudgetReader() = default;

ProgramBudget ProgramBudgetReader::read(std::int64_t program_id) {
  // A stepped statement must be reset before it takes a new binding; this also ends the previous
  // read.
  query_->reset();
  query_->bind(1, program_id);
  if (!query_->executeStep()) return {};
  return {column_i64(*query_, 0), column_i64(*query_, 1)};
}

ProgramBudget latest_program_budget(SQLite::Database& db, std::int64_t program_id) {
  return ProgramBudgetReader(db).read(program_id);
}

}  // namespace hm::app
