// Reading a save's kept history (the leader boards' lines, Mount Rushmore's careers) on a
// thread of its own once the save is opened, so that the first history screen finds them
// ready: on a read connection of its own, from one snapshot taken while the save's own
// connection is still idle, without holding the session lock.
#pragma once

#include <filesystem>
#include <memory>

#include "app/lib/save_slots.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Starts the reading into `slots` from the save at `path`, whose connection `writer` writes
// nothing until this returns. Answers the save's background reading, which its release
// stops (at the next step of a statement) and waits for, and which reads the history again
// when the writer asks for it (rewarm_history_in_background, app/db/kept_place.hpp). Nothing
// is read when no stamp can vouch for the history or the read connection cannot be opened.
std::shared_ptr<void> start_history_warm(const std::filesystem::path& path, SQLite::Database& writer,
                                         SaveSlots slots);

// While off, nothing is started (for the benchmark that compares both ways). On by default.
void set_history_warm(bool on);

// For the tests: while held, a reading that is done keeps its snapshot until let go (or
// stopped).
void hold_history_warm_snapshot(bool held);

}  // namespace hm::app
