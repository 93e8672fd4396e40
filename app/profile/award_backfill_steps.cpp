// The award steps the open-time backfill runs for older years that lack a kind of row.
#include "app/profile/award_backfill_steps.hpp"

#include "app/profile/award_candidates.hpp"
#include "app/profile/award_store.hpp"
#include "engine/stats/award_selection.hpp"

namespace hm::app {

void choose_year_award_finalists(SQLite::Database& db, std::int64_t year) {
  choose_award_finalists(db, year, load_award_candidates(db, year));
}

void choose_year_glove_and_slugger(SQLite::Database& db, std::int64_t year) {
  insert_awards(db, year, engine::select_awards(load_award_candidates(db, year)));
}

}  // namespace hm::app
