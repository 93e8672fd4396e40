// Setting a program's development and recruiting allocation of a year's books.
#pragma once

#include <cstdint>
#include <memory>

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

// The statements prepared once, for callers that set many programs' allocations.
class AllocationWriter {
 public:
  explicit AllocationWriter(SQLite::Database& db);
  ~AllocationWriter();
  AllocationWriter(const AllocationWriter&) = delete;
  AllocationWriter& operator=(const AllocationWriter&) = delete;

  // Replaces the pair and settles the change of their total with the reserves. Refuses with
  // "amounts can't be negative", "the books aren't open", "amounts are too large" (a total
  // beyond the 64-bit range) or "not enough in reserves"; a lower total never fails.
  void set(std::int64_t program_id, std::int64_t year, std::int64_t development, std::int64_t recruiting);

 private:
  std::unique_ptr<SQLite::Statement> current_, reserves_, write_, settle_;
};

void set_program_allocation(SQLite::Database& db, std::int64_t program_id, std::int64_t year,
                            std::int64_t development, std::int64_t recruiting);

}  // namespace hm::app
