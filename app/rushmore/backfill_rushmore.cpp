/*
 * Fills the Rushmore tables of a save that has closed seasons but no stored faces or events, by
 * selecting and carving faces for its past years one after another.
 */
#include "app/rushmore/backfill_rushmore.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/rushmore/rushmore_faces.hpp"
#include "app/saves/year_lists.hpp"

namespace hm::app {

void backfill_rushmore(SQLite::Database& db) {
  // A row in either table stops the replay, so years already carved are not carved again.
  if (query_exists(db, "SELECT EXISTS (SELECT 1 FROM rushmore_faces) OR EXISTS (SELECT 1 FROM rushmore_events)")) {
    return;
  }
  const std::vector<std::int64_t> years = query_years(db, "SELECT DISTINCT year FROM seasons ORDER BY year");
  if (years.size() < 2) return;
  Transaction tx(db);
  // Loaded once: every replayed year sees today's statuses.
  const engine::RushmoreCareers careers = load_rushmore_careers(db);
  for (std::int64_t year : years) {
    carve_rushmore_year(db, year, engine::select_rushmore_faces(careers.seasons, careers.players, year));
  }
  tx.commit();
}

}  // namespace hm::app
