#include "app/budget/facility_rows.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

FacilityRowsReader::FacilityRowsReader(SQLite::Database& db)
    : query_(std::make_unique<SQLite::Statement>(
          db, "SELECT kind, level, opened_year FROM facilities WHERE program_id = ?1")) {}

FacilityRowsReader::~FacilityRowsReader() = default;

FacilityRows FacilityRowsReader::read(std::int64_t program_id, std::int64_t year) {
  FacilityRows rows{};
  std::array<bool, engine::kFacilityKindCount> seen{};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].kind = static_cast<engine::FacilityKind>(i);
  query_->reset();
  query_->bind(1, program_id);
  while (query_->executeStep()) {
    const auto kind = engine::parse_facility_kind(column_text(*query_, 0));
    if (!kind) continue;
    const auto i = static_cast<std::size_t>(*kind);
    if (seen[i]) continue;
    seen[i] = true;
    rows[i].level = column_i64(*query_, 1);
    rows[i].age = year - column_i64(*query_, 2);
  }
  return rows;
}

FacilityRows load_facilities(SQLite::Database& db, std::int64_t program_id, std::int64_t year) {
  return FacilityRowsReader(db).read(program_id, year);
}

}  // namespace hm::app
