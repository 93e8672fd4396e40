#include "app/lib/session.hpp"

#include <sqlite3.h>

#include <atomic>

#include "app/lib/save_health.hpp"
#include "app/lib/with_open_save.hpp"

namespace hm::app {

namespace {

thread_local const RunningSave* running = nullptr;
thread_local bool reading = false;
std::atomic<bool> pool_on{true};
std::atomic<int> reads_now{0};

}  // namespace

const RunningSave* running_save() { return running; }

namespace {

// The save's health as its work enters it, noted for the command boundary.
std::shared_ptr<SaveHealth> entering(SaveSlots* slots) {
  if (slots == nullptr) return nullptr;
  std::shared_ptr<SaveHealth> health = slots->get<SaveHealthSlot>().health;
  note_entered_health(health);
  return health;
}

// A read seat is refused before it takes a connection of the pool.
OpenSave& entered_for_read(OpenSave& save) {
  if (std::shared_ptr<SaveHealth> health = entering(&save.slots)) health->refuse_if_damaged();
  return save;
}

}  // namespace

// Work that writes never starts on a save known to be damaged.
RunningSaveScope::RunningSaveScope(const RunningSave& r) : running_(r), outer_(running) {
  std::shared_ptr<SaveHealth> health = entering(r.slots);
  if (health && !r.shared) health->refuse_if_damaged();
  running = &running_;
}

RunningSaveScope::~RunningSaveScope() { running = outer_; }

bool read_call() { return reading; }

ReadCallScope::ReadCallScope(bool read) : outer_(reading) {
  reading = read;
  if (reading) reads_now.fetch_add(1);
}

ReadCallScope::~ReadCallScope() {
  if (reading) reads_now.fetch_sub(1);
  reading = outer_;
}

int reads_running() { return reads_now.load(); }

void set_read_pool(bool on) { pool_on.store(on); }

bool read_pool_on() { return pool_on.load(); }

namespace {

// The seat's connection, taken before the read transaction begins on it.
std::unique_ptr<SQLite::Database> begun(ReadPool& pool) {
  std::unique_ptr<SQLite::Database> conn = pool.take();
  try {
    conn->exec("BEGIN");
  } catch (...) {
    pool.give_back(nullptr);
    throw;
  }
  return conn;
}

}  // namespace

ReadSeat::ReadSeat(OpenSave& save)
    : pool_(*entered_for_read(save).readers),
      seat_{save.id, begun(pool_), save.slots, nullptr},
      running_({&seat_.slots, save.conn.get(), seat_.conn.get(), true}) {}

ReadSeat::~ReadSeat() {
  // Nothing was written: ending the transaction either way only lets go of the snapshot.
  if (sqlite3_get_autocommit(seat_.conn->getHandle()) == 0) {
    sqlite3_exec(seat_.conn->getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  pool_.give_back(std::move(seat_.conn));
}

}  // namespace hm::app
