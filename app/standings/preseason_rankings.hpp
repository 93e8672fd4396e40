// The preseason poll of the current year.
#pragma once

namespace SQLite {
class Database;
}

namespace hm::app {

// When the current year has no poll rows, ranks every program by team strength and
// inserts them; otherwise does nothing.
void freeze_preseason_rankings(SQLite::Database& db);

}  // namespace hm::app
