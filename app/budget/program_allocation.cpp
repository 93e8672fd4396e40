/*
 * Changes the two spending amounts on a year's books and moves only the difference to or from the
 * reserves. All checks run before the first write, so a refused request leaves both tables as they
 * were. The writer's four statements are reused from call to call; the free function prepares them
 * for a single change.
 */
#include "app/budget/program_allocation.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/run_statement.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"

namespace hm::app {

AllocationWriter::AllocationWriter(SQLite::Database& db)
    : current_(std::make_unique<SQLite::Statement>(
          db, "SELECT development, recruiting FROM budgets WHERE program_id = ?1 AND year = ?2")),
      reserves_(std::make_unique<SQLite::Statement>(db, "SELECT reserves FROM programs WHERE id = ?1")),
      write_(std::make_unique<SQLite::Statement>(
          db, "UPDATE budgets SET development = ?1, recruiting = ?2 WHERE program_id = ?3 AND year = ?4")),
      settle_(std::make_unique<SQLite::Statement>(db, "UPDATE programs SET reserves = reserves - ?1 WHERE id = ?2")) {}

AllocationWriter::~AllocationWriter() = default;

void AllocationWriter::set(std::int64_t program_id, std::int64_t year, std::int64_t development,
                           std::int64_t recruiting) {
  if (development < 0 || recruiting < 0) throw AppError::fixed("amounts can't be negative");

  SQLite::Statement& current = *current_;
  current.reset();
  current.bind(1, program_id);
  current.bind(2, year);
  if (!current.executeStep()) throw AppError::fixed("the books aren't open");
  const std::int64_t stored_development = column_i64(current, 0);
  const std::int64_t stored_recruiting = column_i64(current, 1);
  current.reset();

  // A total past the 64-bit range would wrap into a negative change: a credit to the reserves.
  std::int64_t previous = 0;
  // With 300 and 200 stored, a new pair of 400 and 250 gives a delta of 150 to pay; a pair of 100
  // and 100 gives -300, which flows back.
  std::int64_t total = 0;
  std::int64_t delta = 0;
  // The checks run left to right, so both totals are valid by the time they are subtracted.
  if (__builtin_add_overflow(stored_development, stored_recruiting, &previous) ||
      __builtin_add_overflow(development, recruiting, &total) || __builtin_sub_overflow(total, previous, &delta)) {
    throw AppError::fixed("amounts are too large");
  }

  SQLite::Statement& reserves = *reserves_;
  reserves.reset();
  reserves.bind(1, program_id);
  if (!reserves.executeStep()) throw SQLite::Exception(kNoRowsText);
  const std::int64_t available = column_i64(reserves, 0);
  reserves.reset();
  // Testing for a positive delta first lets a cut through even when the reserves are negative.
  if (delta > 0 && delta > available) throw AppError::fixed("not enough in reserves");

  run_statement(*write_, development, recruiting, program_id, year);
  // Subtracting a negative delta raises the reserves.
  run_statement(*settle_, delta, program_id);
}

void set_program_allocation(SQLite::Database& db, std::int64_t program_id, std::int64_t year,
                            std::int64_t development, std::int64_t recruiting) {
  AllocationWriter(db).set(program_id, year, development, recruiting);
}

}  // namespace hm::app
