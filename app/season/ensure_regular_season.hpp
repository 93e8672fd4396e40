// Making sure the save's current year has its regular season.
#pragma once

namespace SQLite {
class Database;
}

namespace hm::app {

// When the year has no regular-season game yet, generates the schedule from the save's
// seed, the year, the programs and the rules and inserts it in one transaction of its own
// (the caller must not be inside one); otherwise does nothing. The same seed, year,
// programs and rules always give the same games.
void ensure_regular_season(SQLite::Database& db);

}  // namespace hm::app
