// Where a value worked out from a save is kept between commands, and the stamp
// (app/db/write_watch.hpp) that vouches for it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "app/db/write_watch.hpp"
#include "app/lib/save_slots.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// One value kept in a save's slots, trusted while its stamp equals the place's. `loading`
// lets one read work it out while the others that want it wait and then find it kept.
template <class T>
struct KeptValue {
  std::mutex mutex;
  std::shared_ptr<const T> kept;
  std::mutex loading;

  std::shared_ptr<const T> matching(const WriteStamp& stamp) {
    std::lock_guard<std::mutex> lock(mutex);
    if (kept && kept->stamp == stamp) return kept;
    return nullptr;
  }
  void store(std::shared_ptr<const T> value) {
    std::lock_guard<std::mutex> lock(mutex);
    kept = std::move(value);
  }
};

// How the running save's kept history is read again on a thread of its own, set by the
// background work its opening started (app/opening/history_warm.hpp): `start` answers
// whether the reading started; `finish` waits until the running one, if any, has let go
// of its snapshot.
struct HistoryRewarm {
  std::mutex mutex;
  std::function<bool(SQLite::Database& writer)> start;
  std::function<void()> finish;
};

// After a write that moved the history (the season close), on the running save's own
// connection `db`, idle again: starts reading the kept history again in the background,
// as after the save's opening, stopping any such reading still running. False when none
// started (not the running save's writer, no background work, no stamp to vouch for it):
// the caller reads the history itself.
bool rewarm_history_in_background(SQLite::Database& db);

// On the running save's own connection `db`: waits until the kept history's background
// reading, if one runs, is done with its snapshot, so that it no longer holds the log.
// Nothing for any other connection.
void finish_history_reading(SQLite::Database& db);

struct KeptPlace {
  SaveSlots* slots = nullptr;
  std::optional<WriteStamp> stamp;  // none: nothing kept may be trusted or stored
};

// For a command's work on a connection of the running save (app/lib/session.hpp): that
// save's slots, with the stamp of its own connection, the only one that writes. Reads run
// beside each other only while it is idle, so its stamp vouches for what every connection
// of the save reads, and one kept value serves them all. For any other connection (a tool
// on a bare connection): slots of the process, with the connection's own stamp.
KeptPlace kept_history_place(SQLite::Database& db);  // history_stamp
KeptPlace kept_tables_place(SQLite::Database& db);   // save_tables_stamp

// For work on this thread on a connection of its own, inside one read transaction begun
// while the save's writer was idle: the history kept from `db` goes to `slots`, vouched for
// by the writer's history stamp taken then; what is kept by the stamp of every table only
// with `tables`, the writer's stamp of them taken then, and nothing otherwise.
class PinnedHistoryPlace {
 public:
  PinnedHistoryPlace(SaveSlots slots, SQLite::Database& db, WriteStamp history,
                     std::optional<WriteStamp> tables = std::nullopt);
  ~PinnedHistoryPlace();
  PinnedHistoryPlace(const PinnedHistoryPlace&) = delete;
  PinnedHistoryPlace& operator=(const PinnedHistoryPlace&) = delete;

 private:
  friend KeptPlace kept_history_place(SQLite::Database& db);
  friend KeptPlace kept_tables_place(SQLite::Database& db);
  mutable SaveSlots slots_;
  SQLite::Database* db_;
  WriteStamp history_;
  std::optional<WriteStamp> tables_;
  const PinnedHistoryPlace* outer_;
};

}  // namespace hm::app
