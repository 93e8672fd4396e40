// Starting a build or a renovation of a program's facility.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/budget/facility_rows.hpp"
#include "engine/finance/facility_kind.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

using FacilityLevels = std::array<std::pair<engine::FacilityKind, std::uint8_t>, engine::kFacilityKindCount>;

// The statements of starting projects, prepared once for callers that start many.
class ProjectStarter {
 public:
  explicit ProjectStarter(SQLite::Database& db);
  ~ProjectStarter();
  ProjectStarter(const ProjectStarter&) = delete;
  ProjectStarter& operator=(const ProjectStarter&) = delete;

  FacilityLevels levels(std::int64_t program_id);
  // Kinds with an unfinished project, in the order the rows come back; unknown kinds skipped.
  std::vector<engine::FacilityKind> open_kinds(std::int64_t program_id);
  // Refuses with "there's nothing to renovate", "already at the top level", "already under
  // construction" or "not enough in reserves"; otherwise records the project, pays it out of
  // the reserves into the year's books (when they are open) and meets every booster wish for
  // a project on that facility. The caller owns the transaction.
  void start(std::int64_t program_id, std::int64_t year, engine::FacilityKind kind, bool renovation);

 private:
  FacilityRowsReader facilities_;
  std::unique_ptr<SQLite::Statement> open_, reserves_, insert_, pay_, books_, wishes_;
};

FacilityLevels read_program_facility_levels(SQLite::Database& db, std::int64_t program_id);
std::vector<engine::FacilityKind> open_project_kinds(SQLite::Database& db, std::int64_t program_id);
void start_facility_project(SQLite::Database& db, std::int64_t program_id, std::int64_t year,
                            engine::FacilityKind kind, bool renovation);

}  // namespace hm::app
