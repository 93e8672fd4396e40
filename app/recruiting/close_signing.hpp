// The close of signing day: the unplaced recruits go unsigned and every short roster is
// filled with walk-ons.
#pragma once

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// Inside the caller's transaction. Each program's walk-ons come from their own generator
// (save seed, walk-on tag, year, program), so the close is the same on every replay.
// Moves the recruiting week to 6.
void close_signing(SQLite::Database& db, const GameRow& row);

}  // namespace hm::app
