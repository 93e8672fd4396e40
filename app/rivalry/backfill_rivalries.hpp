// Rivalry heat for saves from before it was kept.
#pragma once

namespace SQLite {
class Database;
}

namespace hm::app {

// When `rivalry_heat` is empty and a season has closed: replays every closed season's
// meetings into the heat (and, when `rivalries` is empty too, rebuilds the rivalries year
// by year), in one transaction. Otherwise does nothing.
void backfill_rivalries(SQLite::Database& db);

}  // namespace hm::app
