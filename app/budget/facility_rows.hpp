// Readers of the programs' facility rows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/finance/facility_kind.hpp"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

using FacilityRows = std::array<engine::FacilityRow, engine::kFacilityKindCount>;

// Reads many programs through one prepared statement. Exactly five rows in kind order: for
// each kind the first stored row of that kind gives its level and age (year - opened_year);
// a kind without a row is level 0, age 0.
class FacilityRowsReader {
 public:
  explicit FacilityRowsReader(SQLite::Database& db);
  ~FacilityRowsReader();
  FacilityRows read(std::int64_t program_id, std::int64_t year);

 private:
  std::unique_ptr<SQLite::Statement> query_;
};

FacilityRows load_facilities(SQLite::Database& db, std::int64_t program_id, std::int64_t year);

// Every program's facility rows of known kinds, each program's in the stored order of the
// kind texts (alphabetical); ages for `year`.
std::unordered_map<std::int64_t, std::vector<engine::FacilityRow>> load_facility_levels(SQLite::Database& db,
                                                                                         std::int64_t year);

}  // namespace hm::app
