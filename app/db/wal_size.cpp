#include "app/db/wal_size.hpp"

#include <cstdint>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "app/db/save_db.hpp"

namespace hm::app {

namespace {

int checkpoint_large_wal(void* busy_timeout_ms, sqlite3* db, const char* schema, int frames) {
  if (frames <= kWalCheckpointFrames) return SQLITE_OK;
  int log = 0;
  int copied = 0;
  if (sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, &log, &copied) != SQLITE_OK) return SQLITE_OK;
  if (copied < log) return SQLITE_OK;
  sqlite3_busy_timeout(db, 0);
  sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_busy_timeout(db, static_cast<int>(reinterpret_cast<std::intptr_t>(busy_timeout_ms)));
  return SQLITE_OK;
}

}  // namespace

void keep_wal_small(SQLite::Database& db, int busy_timeout_ms) {
  set_pragma(db, "journal_size_limit", std::to_string(kWalKeptBytes));
  sqlite3_wal_hook(db.getHandle(), checkpoint_large_wal,
                   reinterpret_cast<void*>(static_cast<std::intptr_t>(busy_timeout_ms)));
}

}  // namespace hm::app
