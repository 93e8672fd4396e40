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

// The insert prepared once, for callers that store many coaches in one unit of work.
class CoachInserter {
 public:
  explicit CoachInserter(SQLite::Database& db);
  ~CoachInserter();
  CoachInserter(const CoachInserter&) = delete;
  CoachInserter& operator=(const CoachInserter&) = delete;

  // One `coaches` row: program (none for a free coach), names, role, the three ratings,
  // debut year and original flag. Returns the new coach id.
  std::int64_t insert(std::optional<std::int64_t> program_id, const engine::Coach& coach,
                      std::int64_t debut, bool original);

 private:
  SQLite::Database& db_;
  std::unique_ptr<SQLite::Statement> stmt_;
};

// A single coach; prepares its statement for this one row.
void insert_coach(SQLite::Database& db, std::optional<std::int64_t> program_id,
                  const engine::Coach& coach, std::int64_t debut, bool original);

}  // namespace hm::app
