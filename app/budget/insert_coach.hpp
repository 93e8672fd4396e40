// Storing a generated coach.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/world/coaching_staff.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

// The terms of a coach hired into a job as he is stored: salary, first season there and the
// program's prestige at the time.
struct CoachHire {
  std::int64_t salary = 0;
  std::int64_t hired_year = 0;
  std::int64_t hire_prestige = 0;
};

// The insert prepared once, for callers that store many coaches in one unit of work.
class CoachInserter {
 public:
  explicit CoachInserter(SQLite::Database& db);
  ~CoachInserter();
  CoachInserter(const CoachInserter&) = delete;
  CoachInserter& operator=(const CoachInserter&) = delete;

  // One `coaches` row: program (none for a free coach), names, role, the three ratings,
  // debut year, original flag and, for a hire, its terms (else salary 0 and no hire year
  // or prestige). Returns the new coach id.
  std::int64_t insert(std::optional<std::int64_t> program_id, const engine::Coach& coach,
                      std::int64_t debut, bool original, const std::optional<CoachHire>& hire = std::nullopt);

 private:
  SQLite::Database& db_;
  std::unique_ptr<SQLite::Statement> stmt_;
};

// A single coach; prepares its statement for this one row.
void insert_coach(SQLite::Database& db, std::optional<std::int64_t> program_id,
                  const engine::Coach& coach, std::int64_t debut, bool original);

}  // namespace hm::app
