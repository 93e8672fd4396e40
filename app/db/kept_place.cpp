/*
 * Decides where values kept for a connection live and which write stamp they go with. A place
 * pinned on the current thread comes first, then the running save's slots with its writer's stamp,
 * and for other connections the slots of the process. Two further calls pass the writer's
 * connection on to the start and finish hooks kept in the running save's slots.
 */
#include "app/db/kept_place.hpp"

#include <functional>
#include <mutex>
#include <utility>

#include <SQLiteCpp/Database.h>

#include "app/lib/session.hpp"

namespace hm::app {

namespace {

// Reads beside each other take the writer's stamp one at a time: the connection has no
// mutex of its own.
struct WriterProbe {
  std::mutex mutex;
};

// One per thread: a pin has no effect on reads made by other threads.
thread_local const PinnedHistoryPlace* pinned = nullptr;

SaveSlots& process_slots() {
  static SaveSlots slots;
  return slots;
}

template <class Stamp>
KeptPlace place_of(SQLite::Database& db, Stamp stamp) {
  const RunningSave* running = running_save();
  if (running == nullptr || running->db != &db) return {&process_slots(), stamp(db)};
  // The lock is held until the stamp in the return below has been taken.
  std::lock_guard<std::mutex> lock(running->slots->get<WriterProbe>().mutex);
  return {running->slots, stamp(*running->writer)};
}

}  // namespace

KeptPlace kept_history_place(SQLite::Database& db) {
  if (pinned != nullptr && pinned->db_ == &db) {
    // With history stamps off the pinned slots are still given, but without a stamp.
    return {&pinned->slots_, history_stamps_on() ? std::optional(pinned->history_) : std::nullopt};
  }
  return place_of(db, history_stamp);
}

KeptPlace kept_tables_place(SQLite::Database& db) {
  if (pinned != nullptr && pinned->db_ == &db) return {&pinned->slots_, pinned->tables_};
  return place_of(db, save_tables_stamp);
}

bool rewarm_history_in_background(SQLite::Database& db) {
  const RunningSave* running = running_save();
  if (running == nullptr || running->shared || running->writer != &db) return false;
  HistoryRewarm& rewarm = running->slots->get<HistoryRewarm>();
  std::lock_guard<std::mutex> lock(rewarm.mutex);
  // `start` runs under the lock, so it must not lock this mutex itself.
  return rewarm.start && rewarm.start(db);
}

void finish_history_reading(SQLite::Database& db) {
  const RunningSave* running = running_save();
  if (running == nullptr || running->shared || running->writer != &db) return;
  HistoryRewarm& rewarm = running->slots->get<HistoryRewarm>();
  std::function<void()> finish;
  {
    std::lock_guard<std::mutex> lock(rewarm.mutex);
    // Copied under the lock and called after its release, so `finish` does not hold up others who
    // need the mutex.
    finish = rewarm.finish;
  }
  if (finish) finish();
}

PinnedHistoryPlace::PinnedHistoryPlace(SaveSlots slots, SQLite::Database& db, WriteStamp history,
                                       std::optional<WriteStamp> tables)
    : slots_(std::move(slots)), db_(&db), history_(history), tables_(tables), outer_(pinned) {
  // Pins nest: each remembers the one before and restores it when destroyed. They must end in
  // reverse order, on the thread that made them.
  pinned = this;
}

PinnedHistoryPlace::~PinnedHistoryPlace() { pinned = outer_; }

}  // namespace hm::app
