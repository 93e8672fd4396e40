// The development and recruiting money of a program's latest books.
#pragma once

#include <cstdint>
#include <memory>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

struct ProgramBudget {
  std::int64_t development = 0;
  std::int64_t recruiting = 0;
};

// Reads many programs through one prepared statement; (0, 0) for a program without books.
class ProgramBudgetReader {
 public:
  explicit ProgramBudgetReader(SQLite::Database& db);
  ~ProgramBudgetReader();
  ProgramBudget read(std::int64_t program_id);

 private:
  std::unique_ptr<SQLite::Statement> query_;
};

ProgramBudget latest_program_budget(SQLite::Database& db, std::int64_t program_id);

}  // namespace hm::app
