// Hooks the awards and statistics area fills in; until then each step changes nothing.
#include "app/profile/award_backfill_steps.hpp"

namespace hm::app {

void choose_year_award_finalists(SQLite::Database&, std::int64_t) {}

void choose_year_glove_and_slugger(SQLite::Database&, std::int64_t) {}

void league_totals_and_war(SQLite::Database&, std::int64_t) {}

void record_season_bests(SQLite::Database&, std::int64_t) {}

}  // namespace hm::app
