// Bringing an older save's data up to what the current version writes as seasons go by.
// Every step first looks for its own data and does nothing when it is there: no version
// flag records which steps ran, so a save that is up to date is only read.
#pragma once

namespace SQLite {
class Database;
}

namespace hm::app {

// In order: the world (or the programs' missing colours), the first finances, the head
// coaches' tenure, the current recruit class's ranks, the awards of closed seasons, league
// totals and season bests, Mount Rushmore, rivalry heat. The first failure ends the run;
// what earlier steps committed stays, and the next open resumes from the failed step.
// Must run outside a transaction, before the year's schedule is made.
void backfill_on_open(SQLite::Database& db);

// The awards, finalists, coach awards and glove and slugger teams of closed seasons that
// lack them, all in one transaction; none when nothing is missing.
void backfill_awards(SQLite::Database& db);

// League totals, WAR and season bests of closed seasons that have player seasons but no
// league totals, in one transaction; none when nothing is missing.
void backfill_league_years(SQLite::Database& db);

}  // namespace hm::app
