// Damage in an open save's file found before it is played into: SQLite's check of every
// page, run on a read connection and a thread of its own right after the open, outside the
// session lock, on the machine's spare time only: the thread at the lowest scheduling and
// disk priority, and each of its reads waiting while a command registered as a read runs
// (the screens' reads). Once the save's health says damaged (from the check or from a command that
// met SQLite's corruption error), no commit reaches the file, the save list shows it
// damaged, and closing the save folds nothing into it.
#pragma once

#include <filesystem>
#include <memory>

namespace SQLite {
class Database;
}

namespace hm::app {

class SaveHealth;
struct OpenSave;

// A save's health whose damage marks the file as refused for the save list (and for the
// next open, in this run or a later one) with the damaged-save error's text.
std::shared_ptr<SaveHealth> new_save_health(const std::filesystem::path& file);

// Refuses every commit on `writer` once `health` says damaged, and, with `check_pages`,
// starts the check of the whole file at `file`, whose damage marks `health`; a check that
// is stopped or cannot read the file says nothing. A check that ends with the log larger
// than it is kept (its snapshot held it through a large commit) folds it, as that commit
// would have. Answers the watch, whose release stops the check (interrupting it wherever
// it is) and waits for it; then, for a damaged save, the writer is told not to fold its
// log into the file when it closes, and the file is marked refused as it is left.
// `writer` must outlive the watch.
std::shared_ptr<void> watch_save_damage(const std::filesystem::path& file, SQLite::Database& writer,
                                        std::shared_ptr<SaveHealth> health, bool check_pages);

// Stops the open save's check, if it still runs, and waits for its thread, which ends at
// once: what the save's health says then is all that will be known before it closes.
void stop_damage_check(OpenSave& save);

// Waits until the open save's check, if it has one, has ended (for the tests).
void wait_for_damage_check(const OpenSave& save);

// For the tests: while held, a check that has taken its snapshot waits there, before the
// walk of the pages, until let go or stopped; wait_for_held_damage_check waits until the
// open save's check is waiting so.
void hold_damage_check(bool held);
void wait_for_held_damage_check(const OpenSave& save);

}  // namespace hm::app
