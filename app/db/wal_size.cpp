#include "app/db/wal_size.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "app/db/kept_place.hpp"
#include "app/db/save_db.hpp"

namespace hm::app {

namespace {

// Copies the log into the file and, once all of it is there, truncates it, waiting for
// nobody; then waits `busy_timeout_ms` again. False when a reader kept some of the log.
bool checkpoint_whole(sqlite3* db, const char* schema, int busy_timeout_ms) {
  int log = 0;
  int copied = 0;
  if (sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, &log, &copied) != SQLITE_OK) return false;
  if (copied < log) return false;
  sqlite3_busy_timeout(db, 0);
  const int truncated = sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_busy_timeout(db, busy_timeout_ms);
  return truncated == SQLITE_OK;
}

int checkpoint_large_wal(void* busy_timeout_ms, sqlite3* db, const char* schema, int frames) {
  if (frames > kWalCheckpointFrames) {
    checkpoint_whole(db, schema, static_cast<int>(reinterpret_cast<std::intptr_t>(busy_timeout_ms)));
  }
  return SQLITE_OK;
}

}  // namespace

void keep_wal_small(SQLite::Database& db, int busy_timeout_ms) {
  set_pragma(db, "journal_size_limit", std::to_string(kWalKeptBytes));
  sqlite3_wal_hook(db.getHandle(), checkpoint_large_wal,
                   reinterpret_cast<void*>(static_cast<std::intptr_t>(busy_timeout_ms)));
}

void checkpoint_held_wal(SQLite::Database& db) {
  const char* file = sqlite3_db_filename(db.getHandle(), "main");
  if (file == nullptr || *file == '\0') return;
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(std::string(file) + "-wal", error);
  if (error || bytes <= static_cast<std::uintmax_t>(kWalKeptBytes)) return;
  const int busy_timeout_ms = db.execAndGet("PRAGMA busy_timeout").getInt();
  if (checkpoint_whole(db.getHandle(), "main", busy_timeout_ms)) return;
  // The history's background reading may be what holds it: it is waited for, not stopped,
  // as its work would otherwise fall to the first history screen.
  finish_history_reading(db);
  checkpoint_whole(db.getHandle(), "main", busy_timeout_ms);
}

}  // namespace hm::app
