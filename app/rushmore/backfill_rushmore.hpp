// Mount Rushmore for saves from before the mountains existed.
#pragma once

namespace SQLite {
class Database;
}

namespace hm::app {

// When both Rushmore tables are empty and at least two seasons have closed: loads the
// careers once and carves every closed year in turn, earliest first, in one transaction.
// Otherwise does nothing.
void backfill_rushmore(SQLite::Database& db);

}  // namespace hm::app
