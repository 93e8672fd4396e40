/*
 * Reads facility rows either for one program, as a complete array with an entry per kind, or for
 * all programs at once, as lists of what is stored. FacilityRowsReader keeps its statement between
 * calls, and load_facilities wraps it for a single read.
 */
#include "app/budget/facility_rows.hpp"

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

namespace {

// Limits the value to what a byte holds, so an oversized 256 reads as 255, not 0.
std::uint8_t stored_level(std::int64_t level) {
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(level, 0, 255));
}

}  // namespace

FacilityRowsReader::FacilityRowsReader(SQLite::Database& db)
    : query_(std::make_unique<SQLite::Statement>(
          db, "SELECT kind, level, opened_year FROM facilities WHERE program_id = ?1")) {}

FacilityRowsReader::~FacilityRowsReader() = default;

FacilityRows FacilityRowsReader::read(std::int64_t program_id, std::int64_t year) {
  FacilityRows rows{};
  std::array<bool, engine::kFacilityKindCount> seen{};
  for (engine::FacilityKind k : engine::kFacilityKinds) rows[engine::index_of(k)].kind = k;
  // Rewinds the statement left by the previous call; binding would otherwise fail.
  query_->reset();
  query_->bind(1, program_id);
  while (query_->executeStep()) {
    const auto kind = engine::parse_facility_kind(column_text(*query_, 0));
    if (!kind) continue;
    const std::size_t i = engine::index_of(*kind);
    if (seen[i]) continue;
    seen[i] = true;
    rows[i].level = stored_level(column_i64(*query_, 1));
    // Opened in 2022 and read for 2030 gives age 8.
    rows[i].age = year - column_i64(*query_, 2);
  }
  return rows;
}

FacilityRows load_facilities(SQLite::Database& db, std::int64_t program_id, std::int64_t year) {
  return FacilityRowsReader(db).read(program_id, year);
}

std::unordered_map<std::int64_t, std::vector<engine::FacilityRow>> load_facility_levels(SQLite::Database& db,
                                                                                         std::int64_t year) {
  // Sorting by kind fixes the order inside each vector; the unordered map itself keeps no program
  // order.
  SQLite::Statement q(db, "SELECT program_id, kind, level, opened_year FROM facilities ORDER BY program_id, kind");
  std::unordered_map<std::int64_t, std::vector<engine::FacilityRow>> out;
  while (q.executeStep()) {
    const auto kind = engine::parse_facility_kind(column_text(q, 1));
    if (!kind) continue;
    out[column_i64(q, 0)].push_back({year - column_i64(q, 3), stored_level(column_i64(q, 2)), *kind});
  }
  return out;
}

}  // namespace hm::app
