// The season close's choice of the year's awards and finalists.
#include "app/profile/season_stats_steps.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/profile/award_candidates.hpp"
#include "app/profile/award_store.hpp"
#include "engine/stats/award_selection.hpp"

namespace hm::app {

namespace {

// Both overloads end here, so the picks and the finalists come from one candidate list and rest on
// the same values.
void choose_from(SQLite::Database& db, std::int64_t year,
                 const std::vector<engine::AwardCandidate>& candidates) {
  // The year's old picks go before the new ones are inserted: choosing twice leaves one set, and a
  // player no longer picked keeps no row.
  SQLite::Statement clear(db, "DELETE FROM awards WHERE year = ?1");
  clear.bind(1, year);
  clear.exec();
  insert_awards(db, year, engine::choose_award_picks(candidates));
  choose_award_finalists(db, year, candidates);
}

}  // namespace

void choose_season_awards(SQLite::Database& db, std::int64_t year) {
  choose_from(db, year, load_award_candidates(db, year));
}

void choose_season_awards(SQLite::Database& db, std::int64_t year, const FieldingLineMap& fielding) {
  choose_from(db, year, load_award_candidates(db, year, fielding));
}

}  // namespace hm::app
