// The first finances of a world that has no money data yet.
#pragma once

namespace SQLite {
class Database;
}

namespace hm::app {

// When `facilities` has no row: every program's facilities, persona, reserves and
// boosters, and every coach's salary (the user's head coach earns 0), in one transaction
// of its own, drawn from the save's seed. Does nothing when a facility row exists.
void init_finances(SQLite::Database& db);

}  // namespace hm::app
