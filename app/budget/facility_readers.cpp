/*
 * Reads stored facilities and the newest budget allocations. FacilityReader fills a fixed array
 * with one entry per kind for one program, while load_facility_levels scans the table once and
 * groups the rows it finds by program. Both skip kinds that don't parse and derive age from the
 * year passed in.
 */
#include "app/budget/facility_readers.hpp"

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

namespace {

// Clamps before narrowing, since a bare cast would wrap: 300 would become 44 and -1 would become
// 255.
std::uint8_t stored_level(std::int64_t level) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(level, 0, 255)); }

}  // namespace

FacilityReader::FacilityReader(SQLite::Database& db)
    : stmt_(std::make_unique<SQLite::Statement>(db, "SELECT kind, level, opened_year FROM facilities WHERE program_id = ?1")) {}

FacilityReader::~FacilityReader() = default;

FacilityRows FacilityReader::rows(std::int64_t program_id, std::int64_t year) {
  FacilityRows out;
  std::array<bool, engine::kFacilityKindCount> seen{};
  // Gives each kind its default first, so a kind without a stored row still has a valid entry.
  for (engine::FacilityKind k : engine::kFacilityKinds) out[engine::index_of(k)] = {0, 0, k};
  SQLite::Statement& q = *stmt_;
  q.reset();
  q.bind(1, program_id);
  while (q.executeStep()) {
    const auto kind = engine::parse_facility_kind(column_text(q, 0));
    // The first row of a kind wins; later duplicates are ignored.
    if (!kind || seen[engine::index_of(*kind)]) continue;
    seen[engine::index_of(*kind)] = true;
    out[engine::index_of(*kind)] = {year - column_i64(q, 2), stored_level(column_i64(q, 1)), *kind};
  }
  return out;
}

FacilityRows load_facilities(SQLite::Database& db, std::int64_t program_id, std::int64_t year) {
  return FacilityReader(db).rows(program_id, year);
}

std::unordered_map<std::int64_t, std::vector<engine::FacilityRow>> load_facility_levels(SQLite::Database& db,
                                                                                         std::int64_t year) {
  SQLite::Statement q(db, "SELECT program_id, kind, level, opened_year FROM facilities ORDER BY program_id, kind");
  std::unordered_map<std::int64_t, std::vector<engine::FacilityRow>> out;
  while (q.executeStep()) {
    const auto kind = engine::parse_facility_kind(column_text(q, 1));
    if (!kind) continue;
    // Unlike rows(), nothing is filled in or deduplicated: a program without known rows has no
    // entry in the map.
    out[column_i64(q, 0)].push_back({year - column_i64(q, 3), stored_level(column_i64(q, 2)), *kind});
  }
  return out;
}

std::pair<std::int64_t, std::int64_t> latest_program_budget(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement q(db, "SELECT development, recruiting FROM budgets WHERE program_id = ?1 ORDER BY year DESC LIMIT 1");
  q.bind(1, program_id);
  if (!q.executeStep()) return {0, 0};
  return {column_i64(q, 0), column_i64(q, 1)};
}

}  // namespace hm::app
