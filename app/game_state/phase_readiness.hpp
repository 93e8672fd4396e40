#pragma once

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// Whether everything the current phase waits for has happened, so `advance` may move on:
// a chosen program (preseason), every regular-season game played, a national champion
// (postseason), a head coach not fired by the user's program this year (postseason wrap),
// signing done (recruiting); the other four phases are always ready. Read-only.
bool can_advance_phase(SQLite::Database& db, const GameRow& row);

}  // namespace hm::app
