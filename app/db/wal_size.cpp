#include "app/db/wal_size.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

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

std::int64_t data_version(SQLite::Database& db) { return db.execAndGet("PRAGMA data_version").getInt64(); }

// From a connection of its own that waits for nobody: copies the log into the file and, once
// all of it is there and no reader reads from it, empties the log's file. The log is not
// begun anew, as a TRUNCATE checkpoint would: that is a change of the log's header, which
// every other connection counts as another's commit (PRAGMA data_version, part of the kept
// history's stamp, app/db/write_watch.hpp), though no row changed. Left whole in the file
// and read by nobody, it is begun anew by the next commit, whoever makes it.
// The file is emptied under the write lock, and only when no commit came after this
// connection's first look (its data_version is where it was): such a commit's frames are in
// the log and not yet in the file.
bool fold_whole(SQLite::Database& db) {
  sqlite3* handle = db.getHandle();
  const std::int64_t seen = data_version(db);
  int log = 0;
  int copied = 0;
  if (sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_PASSIVE, &log, &copied) != SQLITE_OK ||
      copied < log) {
    return false;
  }
  // No reader is in the log now, and readers that begin after read the file alone, as all
  // of the log is in it.
  if (sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_RESTART, &log, &copied) != SQLITE_OK ||
      log < 0 || copied < log) {
    return false;
  }
  SQLite::Transaction write(db, SQLite::TransactionBehavior::IMMEDIATE);
  if (data_version(db) != seen) return false;
  sqlite3_file* wal = nullptr;
  if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal) != SQLITE_OK || wal == nullptr ||
      wal->pMethods == nullptr || wal->pMethods->xTruncate(wal, 0) != SQLITE_OK) {
    return false;
  }
  write.commit();  // writes nothing
  return true;
}

// Whom to tell of a log a commit's checkpoint left held, by connection. Never destroyed, as
// a connection may commit as the process ends.
struct HeldWalTold {
  std::mutex mutex;
  std::map<sqlite3*, std::function<void()>> told;  // guarded by mutex
};
HeldWalTold& held_wal_told() {
  static HeldWalTold* const told = new HeldWalTold;
  return *told;
}

void tell_wal_left_held(sqlite3* db) {
  HeldWalTold& all = held_wal_told();
  std::lock_guard<std::mutex> lock(all.mutex);
  const auto found = all.told.find(db);
  if (found != all.told.end()) found->second();
}

int checkpoint_large_wal(void* busy_timeout_ms, sqlite3* db, const char* schema, int frames) {
  if (frames > kWalCheckpointFrames &&
      !checkpoint_whole(db, schema, static_cast<int>(reinterpret_cast<std::intptr_t>(busy_timeout_ms)))) {
    tell_wal_left_held(db);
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

void when_wal_left_held(SQLite::Database& db, std::function<void()> held) {
  HeldWalTold& all = held_wal_told();
  std::lock_guard<std::mutex> lock(all.mutex);
  if (held) {
    all.told[db.getHandle()] = std::move(held);
  } else {
    all.told.erase(db.getHandle());
  }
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
    sqlite3_busy_timeout(db.getHandle(), 0);
    db.execAndGet("PRAGMA schema_version");  // a checkpoint finds the log once the file is read
    return fold_whole(db);
  } catch (const SQLite::Exception&) {
    return false;
  }
}

}  // namespace hm::app
