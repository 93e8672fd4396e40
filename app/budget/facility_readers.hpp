// Readers of the programs' facilities and the latest allocations, for the budget view,
// the yearly books, the booster steps and the development factors.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/finance/facility_economics.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

using FacilityRows = std::array<engine::FacilityRow, engine::kFacilityKindCount>;

// One program's facilities with the statement prepared once, for callers that read many.
class FacilityReader {
 public:
  explicit FacilityReader(SQLite::Database& db);
  ~FacilityReader();
  FacilityReader(const FacilityReader&) = delete;
  FacilityReader& operator=(const FacilityReader&) = delete;

  // Exactly five rows in kind order: for each kind the first stored row of that kind gives
  // level and age (year - opened_year); a kind without a row is level 0, age 0.
  FacilityRows rows(std::int64_t program_id, std::int64_t year);

 private:
  std::unique_ptr<SQLite::Statement> stmt_;
};

FacilityRows load_facilities(SQLite::Database& db, std::int64_t program_id, std::int64_t year);

// Every program's facility rows of known kinds, each program's in the stored order of the
// kind texts (alphabetical); ages for `year`.
std::unordered_map<std::int64_t, std::vector<engine::FacilityRow>> load_facility_levels(SQLite::Database& db,
                                                                                         std::int64_t year);

// (development, recruiting) of the program's books with the greatest year; (0, 0) without
// books.
std::pair<std::int64_t, std::int64_t> latest_program_budget(SQLite::Database& db, std::int64_t program_id);

}  // namespace hm::app
