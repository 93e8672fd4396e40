#include "app/db/write_watch.hpp"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::app {

namespace {

struct Watch {
  std::uint64_t id = 0;
  std::atomic<std::uint64_t> history_writes{0};  // to what closed seasons leave behind
  std::atomic<std::uint64_t> world_writes{0};    // to any table but the board's own marks
};

// Watches by connection handle. A handle whose connection was closed may be given to a new
// connection, which has no authorizer yet: the probe finds none, and its entry is replaced.
std::mutex registry_mutex;
std::unordered_map<sqlite3*, std::unique_ptr<Watch>> registry;
std::atomic<std::uint64_t> next_watch_id{1};

std::atomic<bool> history_stamps{true};

// The watch whose authorizer ran last on this thread.
thread_local Watch* probed = nullptr;

bool named(const char* name, const char* expected) { return name != nullptr && std::strcmp(name, expected) == 0; }

bool history_table(const char* name) {
  return named(name, "player_seasons") || named(name, "player_fielding") || named(name, "seasons") ||
         named(name, "awards") || named(name, "league_years");
}

// Rows added or removed, or (for updates, which the authorizer names column by column) one
// of the columns the kept history reads.
bool history_write(int action, const char* table, const char* column) {
  if (history_table(table)) return true;
  if (named(table, "players")) {
    return action != SQLITE_UPDATE || named(column, "status") || named(column, "hs_class") ||
           named(column, "position");
  }
  if (named(table, "programs")) return action != SQLITE_UPDATE || named(column, "conference_id");
  if (named(table, "game")) return action != SQLITE_UPDATE || named(column, "year");
  return false;
}

// The recruit board's stars and scouting reports: read by the board itself, never kept.
bool board_mark_table(const char* name) {
  return named(name, "recruit_favorites") || named(name, "scouting_reports");
}

// Triggers set aside and put back around a run change no rows.
bool trigger_ddl(int action) {
  return action == SQLITE_CREATE_TRIGGER || action == SQLITE_DROP_TRIGGER ||
         action == SQLITE_CREATE_TEMP_TRIGGER || action == SQLITE_DROP_TEMP_TRIGGER;
}

int authorize(void* user, int action, const char* first, const char* second, const char*, const char*) {
  auto* watch = static_cast<Watch*>(user);
  switch (action) {
    case SQLITE_SELECT:
      probed = watch;
      break;
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_PRAGMA:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_RECURSIVE:
      break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      if (history_write(action, first, second)) watch->history_writes.fetch_add(1, std::memory_order_relaxed);
      if (!board_mark_table(first)) watch->world_writes.fetch_add(1, std::memory_order_relaxed);
      break;
    default:  // tables, views, triggers and indexes made or dropped, ALTER, ATTACH ...
      if (!trigger_ddl(action)) watch->history_writes.fetch_add(1, std::memory_order_relaxed);
      watch->world_writes.fetch_add(1, std::memory_order_relaxed);
      break;
  }
  return SQLITE_OK;
}

// The connection's watch, set up on first use. Preparing a SELECT runs the authorizer of
// the connection, which names its watch.
Watch& watch_of(SQLite::Database& db) {
  sqlite3* handle = db.getHandle();
  probed = nullptr;
  { SQLite::Statement probe(db, "SELECT 1"); }
  if (probed != nullptr) return *probed;

  auto watch = std::make_unique<Watch>();
  watch->id = next_watch_id.fetch_add(1);
  Watch& out = *watch;
  {
    std::lock_guard<std::mutex> lock(registry_mutex);
    registry[handle] = std::move(watch);
  }
  sqlite3_set_authorizer(handle, authorize, &out);
  return out;
}

bool write_statement_pending(sqlite3* handle) {
  for (sqlite3_stmt* s = sqlite3_next_stmt(handle, nullptr); s != nullptr;
       s = sqlite3_next_stmt(handle, s)) {
    if (sqlite3_stmt_readonly(s) == 0) return true;
  }
  return false;
}

std::optional<WriteStamp> stamp_of(SQLite::Database& db, std::atomic<std::uint64_t> Watch::*counter) {
  sqlite3* handle = db.getHandle();
  if (sqlite3_get_autocommit(handle) == 0) return std::nullopt;
  const Watch& watch = watch_of(db);
  if (write_statement_pending(handle)) return std::nullopt;
  SQLite::Statement version(db, "PRAGMA data_version");
  if (!version.executeStep()) return std::nullopt;
  return WriteStamp{watch.id, (watch.*counter).load(std::memory_order_relaxed),
                    version.getColumn(0).getInt64()};
}

}  // namespace

std::optional<WriteStamp> history_stamp(SQLite::Database& db) {
  if (!history_stamps.load()) return std::nullopt;
  return stamp_of(db, &Watch::history_writes);
}

void set_history_stamps(bool on) { history_stamps.store(on); }

bool history_stamps_on() { return history_stamps.load(); }

std::optional<WriteStamp> save_tables_stamp(SQLite::Database& db) { return stamp_of(db, &Watch::world_writes); }

}  // namespace hm::app
