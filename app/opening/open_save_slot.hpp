// Handing a freshly opened save to the session.
#pragma once

#include <memory>
#include <string>

namespace SQLite {
class Database;
}

namespace hm::app {

class Session;

// Takes the session lock only for the swap: the new save, with no pending unlocks and a
// pool of read connections (none opened yet), takes the place of any open one, and its
// kept history starts being read in the background (app/opening/history_warm.hpp). Its
// health is watched (app/saves/save_damage.hpp); with `check_file` every page of the file
// is checked in the background as well. The replaced save is closed after the lock is
// released, its kept history stored in it for its next opening
// (app/opening/history_on_close.hpp).
void install_open_save(Session& session, std::string id, std::unique_ptr<SQLite::Database> conn,
                       bool check_file = false);

// The upkeep every opened or created save gets before it is played: the backfill, the
// year's schedule and the year's preseason poll, each only where data is missing.
void bring_save_up_to_date(SQLite::Database& db);

}  // namespace hm::app
