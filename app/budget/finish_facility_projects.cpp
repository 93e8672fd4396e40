// The preseason's facility step: finished projects take effect, old facilities lose levels.
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/budget_steps.hpp"
#include "engine/finance/facility_economics.hpp"

namespace hm::app {

void finish_facility_projects(SQLite::Database& db, std::int64_t year) {
  // A finished build raises the level, a finished renovation keeps it; both make it new.
  SQLite::Statement finish(db,
                           "UPDATE facilities SET level = (SELECT MAX(p.to_level) FROM projects p "
                           "WHERE p.program_id = facilities.program_id AND p.kind = facilities.kind "
                           "AND p.done = 0 AND p.ready_year <= ?1), opened_year = ?1 "
                           "WHERE EXISTS (SELECT 1 FROM projects p WHERE p.program_id = facilities.program_id "
                           "AND p.kind = facilities.kind AND p.done = 0 AND p.ready_year <= ?1)");
  finish.bind(1, year);
  finish.exec();

  SQLite::Statement done(db, "UPDATE projects SET done = 1 WHERE done = 0 AND ready_year <= ?1");
  done.bind(1, year);
  done.exec();

  // A worn facility loses a level at age 30 and stays 25 years old, so the next loss comes
  // five years later; one with a project under way waits for it.
  SQLite::Statement decay(db,
                          "UPDATE facilities SET level = level - 1, opened_year = ?1 - ?3 "
                          "WHERE level > 0 AND ?1 - opened_year >= ?2 AND NOT EXISTS (SELECT 1 FROM projects p "
                          "WHERE p.program_id = facilities.program_id AND p.kind = facilities.kind AND p.done = 0)");
  decay.bind(1, year);
  decay.bind(2, engine::kDecayAge);
  decay.bind(3, engine::kWornAge);
  decay.exec();
}

}  // namespace hm::app
