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

// No log, or one no larger than it is kept.
bool log_kept_small(const std::string& file) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(file + "-wal", error);
  return error || bytes <= static_cast<std::uintmax_t>(kWalKeptBytes);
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
  if (log_kept_small(file)) return;
  const int busy_timeout_ms = db.execAndGet("PRAGMA busy_timeout").getInt();
  if (checkpoint_whole(db.getHandle(), "main", busy_timeout_ms)) return;
  // The history's background reading may be what holds it: it is waited for, not stopped,
  // as its work would otherwise fall to the first history screen.
  finish_history_reading(db);
  checkpoint_whole(db.getHandle(), "main", busy_timeout_ms);
}

bool fold_held_wal(const std::filesystem::path& file) {
  if (log_kept_small(file.string())) return true;
  try {
    // Not the file's last connection while the save's own is open, so its close folds
    // nothing more.
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
    db.execAndGet("PRAGMA schema_version");  // a checkpoint finds the log once the file is read
    return checkpoint_whole(db.getHandle(), "main", 0);
  } catch (const SQLite::Exception&) {
    return false;
  }
}

}  // namespace hm::app
