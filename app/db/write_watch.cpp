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
  std::atomic<std::uint64_t> writes{0};        // to the box-line tables
  std::atomic<std::uint64_t> world_writes{0};  // to any table but the board's own marks
};

// Watches by connection handle. A handle whose connection was closed may be given to a new
// connection, which has no authorizer yet: the probe finds none, and its entry is replaced.
std::mutex registry_mutex;
std::unordered_map<sqlite3*, std::unique_ptr<Watch>> registry;
std::atomic<std::uint64_t> next_watch_id{1};

// The watch whose authorizer ran last on this thread.
thread_local Watch* probed = nullptr;

bool watched_table(const char* name) {
  return name != nullptr && (std::strcmp(name, "batting_lines") == 0 ||
                             std::strcmp(name, "pitching_lines") == 0 ||
                             std::strcmp(name, "games") == 0);
}

// The recruit board's stars and scouting reports: read by the board itself, never kept.
bool board_mark_table(const char* name) {
  return name != nullptr &&
         (std::strcmp(name, "recruit_favorites") == 0 || std::strcmp(name, "scouting_reports") == 0);
}

int authorize(void* user, int action, const char* first, const char*, const char*, const char*) {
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
      if (watched_table(first)) watch->writes.fetch_add(1, std::memory_order_relaxed);
      if (!board_mark_table(first)) watch->world_writes.fetch_add(1, std::memory_order_relaxed);
      break;
    default:  // tables, views, triggers and indexes made or dropped, ALTER, ATTACH ...
      watch->writes.fetch_add(1, std::memory_order_relaxed);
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

}  // namespace

namespace {

template <class Count>
std::optional<WriteStamp> stamp_of(SQLite::Database& db, Count count) {
  sqlite3* handle = db.getHandle();
  if (sqlite3_get_autocommit(handle) == 0) return std::nullopt;
  const Watch& watch = watch_of(db);
  if (write_statement_pending(handle)) return std::nullopt;
  SQLite::Statement version(db, "PRAGMA data_version");
  if (!version.executeStep()) return std::nullopt;
  return WriteStamp{watch.id, count(watch), version.getColumn(0).getInt64()};
}

}  // namespace

std::optional<WriteStamp> box_lines_stamp(SQLite::Database& db) {
  return stamp_of(db, [](const Watch& w) { return w.writes.load(std::memory_order_relaxed); });
}

std::optional<WriteStamp> save_tables_stamp(SQLite::Database& db) {
  return stamp_of(db, [](const Watch& w) { return w.world_writes.load(std::memory_order_relaxed); });
}

}  // namespace hm::app
