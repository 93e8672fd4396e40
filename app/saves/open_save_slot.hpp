// Handing a freshly opened save to the session, and the error logging of the save
// commands that work without the session lock.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "app/lib/app_error.hpp"
#include "app/lib/errors.hpp"
#include "app/services/app_log.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

class Session;

// Takes the session lock only for the swap: the new save, with no pending unlocks, takes
// the place of any open one. The replaced save is closed after the lock is released.
void install_open_save(Session& session, std::string id, std::unique_ptr<SQLite::Database> conn);

// The upkeep every opened or created save gets before it is played: the backfill, the
// year's schedule and the year's preseason poll, each only where data is missing.
void bring_save_up_to_date(SQLite::Database& db);

// Runs command work that holds no session lock, writing Database, File and DamagedSave
// failures to the application log before they are answered, as with_open_save does.
template <class Work>
auto logging_failures(Work&& work) -> decltype(work()) {
  try {
    return std::forward<Work>(work)();
  } catch (...) {
    auto err = as_app_error(std::current_exception());
    if (!err) throw;
    if (err->is_logged_kind()) write_app_log(err->text());
    throw *err;
  }
}

}  // namespace hm::app
