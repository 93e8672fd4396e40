#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <SQLiteCpp/Database.h>

#include "app/lib/read_pool.hpp"
#include "app/lib/save_slots.hpp"
#include "app/lib/writer_first_mutex.hpp"

namespace hm::app {

// The save the session holds open. Members are released last to first: the check of its
// file (stopped) and the work started in the background for it (stopped and waited for), the
// read connections, then the slots, then the save's own connection.
struct OpenSave {
  OpenSave() = default;
  OpenSave(std::string save_id, std::unique_ptr<SQLite::Database> connection, SaveSlots save_slots = {},
           std::unique_ptr<ReadPool> read_pool = nullptr)
      : id(std::move(save_id)),
        conn(std::move(connection)),
        slots(std::move(save_slots)),
        readers(std::move(read_pool)) {}

  std::string id;
  std::unique_ptr<SQLite::Database> conn;
  // What areas keep in memory for this save (the pending unlocks, the open pitch, the kept
  // history); lost with the save, shared with the read connections.
  SaveSlots slots;
  // The read connections; none (or one without an opener) runs every read on conn.
  std::unique_ptr<ReadPool> readers;
  // Work on the save that runs on a thread of its own, of a type its starter knows; its
  // release stops it and waits for it.
  std::shared_ptr<void> background;
  // The check of the whole file for damage, on a thread of its own, of a type its starter
  // knows (app/saves/save_damage.hpp), and the folds of the log it starts; its release
  // stops them without waiting for them (each ends alone on its own connection).
  std::shared_ptr<void> check;
};

// The one lock of the program's own, around the optional open save. Commands that write
// hold it alone for their whole work; reads hold it shared, each on a connection of the
// pool (see with_open_save), so they never overlap a write and never wait for each other.
// A write that waits goes before the reads that come after it, so a stream of reads does
// not hold it off.
class Session {
 public:
  WriterFirstMutex mutex;
  std::optional<OpenSave> open;  // guarded by mutex
};

// The open save of the command that runs on this thread while it holds the session lock:
// its slots, its own connection (the one that writes), the connection the work reads, and
// whether the lock is held shared. Null outside such work.
struct RunningSave {
  SaveSlots* slots = nullptr;
  SQLite::Database* writer = nullptr;
  SQLite::Database* db = nullptr;
  bool shared = false;
};
const RunningSave* running_save();

// Sets the running save of this thread for its lifetime, and notes the save's health for the
// command boundary (take_entered_health). Work that writes (not shared) on a save known to be
// damaged is refused here with the damaged-save error.
class RunningSaveScope {
 public:
  explicit RunningSaveScope(const RunningSave& running);
  ~RunningSaveScope();
  RunningSaveScope(const RunningSaveScope&) = delete;
  RunningSaveScope& operator=(const RunningSaveScope&) = delete;

 private:
  RunningSave running_;
  const RunningSave* outer_;
};

// Whether the command running on this thread is registered as a read (set by run_command).
bool read_call();
class ReadCallScope {
 public:
  explicit ReadCallScope(bool read);
  ~ReadCallScope();
  ReadCallScope(const ReadCallScope&) = delete;
  ReadCallScope& operator=(const ReadCallScope&) = delete;

 private:
  bool outer_;
};

// How many commands registered as reads run now, in every session: background work that
// must not slow the screens gives way to them.
int reads_running();

// While off, reads run as writes do: on the save's own connection, under the lock held
// alone (for the benchmarks and tests that compare both ways). On by default.
void set_read_pool(bool on);
bool read_pool_on();

// How many read connections an open save keeps at most.
inline constexpr std::size_t kReadConnections = 4;

}  // namespace hm::app
