/*
 * Starts builds and renovations of a program's facilities and reports the levels and open projects
 * that decide whether one may start. ProjectStarter::start reads level, open projects and
 * reserves, and makes its refusals before the first of its four writes, so a refused start changes
 * nothing. A failure between the writes does leave earlier ones behind unless the caller's
 * transaction rolls back. The free functions serve single calls with short-lived statements.
 */
#include "app/budget/facility_projects.hpp"

#include <algorithm>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/run_statement.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "engine/finance/booster_wish.hpp"
#include "engine/finance/facility_economics.hpp"

namespace hm::app {

namespace {

using engine::FacilityKind;

// Added once per booster whose wish is met; the update caps the sum at 100, so 70 becomes 85 and
// 90 becomes 100.
constexpr std::int64_t kMetWishEnthusiasm = 15;

constexpr const char* kOpenKinds = "SELECT kind FROM projects WHERE program_id = ?1 AND done = 0";

std::unique_ptr<SQLite::Statement> prepare(SQLite::Database& db, const char* sql) {
  return std::make_unique<SQLite::Statement>(db, sql);
}

// Drops the ages and keeps the kind order, so a result can be indexed with index_of.
FacilityLevels levels_of(const FacilityRows& rows) {
  FacilityLevels out;
  for (std::size_t i = 0; i < rows.size(); ++i) out[i] = {rows[i].kind, rows[i].level};
  return out;
}

std::vector<FacilityKind> read_open_kinds(SQLite::Statement& q, std::int64_t program_id) {
  q.reset();
  q.bind(1, program_id);
  std::vector<FacilityKind> out;
  while (q.executeStep()) {
    if (auto kind = engine::parse_facility_kind(column_text(q, 0))) out.push_back(*kind);
  }
  return out;
}

}  // namespace

// In the wishes update, SQL evaluates the right-hand sides against the old row, so met_wish
// receives the wish just fulfilled although wish is overwritten in the same statement. The books
// update touches no row when the program has no budget for that year; the reserves are still
// charged.
ProjectStarter::ProjectStarter(SQLite::Database& db)
    : facilities_(db),
      open_(prepare(db, kOpenKinds)),
      reserves_(prepare(db, "SELECT reserves FROM programs WHERE id = ?1")),
      insert_(prepare(db,
                      "INSERT INTO projects (program_id, kind, to_level, cost, started_year, ready_year, renovation) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")),
      pay_(prepare(db, "UPDATE programs SET reserves = reserves - ?1 WHERE id = ?2")),
      books_(prepare(db, "UPDATE budgets SET projects = projects + ?1 WHERE program_id = ?2 AND year = ?3")),
      wishes_(prepare(db,
                      "UPDATE boosters SET enthusiasm = MIN(100, enthusiasm + ?1), met_wish = wish, "
                      "wish = 'postseason', met_year = ?2 WHERE program_id = ?3 AND wish = ?4")) {}

ProjectStarter::~ProjectStarter() = default;

// Year 0 is enough here, since it only affects the ages that levels_of drops.
FacilityLevels ProjectStarter::levels(std::int64_t program_id) { return levels_of(facilities_.read(program_id, 0)); }

std::vector<FacilityKind> ProjectStarter::open_kinds(std::int64_t program_id) {
  return read_open_kinds(*open_, program_id);
}

void ProjectStarter::start(std::int64_t program_id, std::int64_t year, FacilityKind kind, bool renovation) {
  const std::uint8_t level = levels(program_id)[engine::index_of(kind)].second;
  if (renovation && level == 0) throw AppError::fixed("there's nothing to renovate");
  if (!renovation && level >= engine::kTopFacilityLevel) throw AppError::fixed("already at the top level");
  // One unfinished project per kind, be it a build or a renovation, blocks another.
  const std::vector<FacilityKind> busy = open_kinds(program_id);
  if (std::find(busy.begin(), busy.end(), kind) != busy.end()) throw AppError::fixed("already under construction");

  // A renovation keeps its level, a build goes one up: from level 2, to_level is 2 or 3.
  const auto to_level = renovation ? level : static_cast<std::uint8_t>(level + 1);
  const std::int64_t cost = renovation ? engine::renovation_cost(kind, level) : engine::build_cost(kind, to_level);
  const std::int64_t years = renovation ? 1 : engine::build_years(kind, to_level);

  SQLite::Statement& reserves = *reserves_;
  reserves.reset();
  reserves.bind(1, program_id);
  // An unknown program id ends here as a database exception, not as an AppError.
  if (!reserves.executeStep()) throw SQLite::Exception(kNoRowsText);
  // A cost equal to the reserves passes and leaves them at 0.
  if (cost > column_i64(reserves, 0)) throw AppError::fixed("not enough in reserves");
  // Ends the read on programs before pay_ updates that same table.
  reserves.reset();

  const std::string key(engine::facility_key(kind));
  run_statement(*insert_, program_id, key, static_cast<int>(to_level), cost, year, year + years, renovation ? 1 : 0);
  run_statement(*pay_, cost, program_id);
  run_statement(*books_, cost, program_id, year);
  // The kind alone picks the wish, so a renovation fulfils it just as a build does.
  run_statement(*wishes_, kMetWishEnthusiasm, year, program_id, engine::wish_key({engine::WishKind::project, kind}));
}

FacilityLevels read_program_facility_levels(SQLite::Database& db, std::int64_t program_id) {
  return levels_of(load_facilities(db, program_id, 0));
}

std::vector<FacilityKind> open_project_kinds(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement q(db, kOpenKinds);
  return read_open_kinds(q, program_id);
}

void start_facility_project(SQLite::Database& db, std::int64_t program_id, std::int64_t year, FacilityKind kind,
                            bool renovation) {
  ProjectStarter(db).start(program_id, year, kind, renovation);
}

}  // namespace hm::app
