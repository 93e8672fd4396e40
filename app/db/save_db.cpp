#include "app/db/save_db.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include "app/db/migrations.hpp"
#include "app/db/wal_size.hpp"
#include "app/lib/app_error.hpp"
#include "engine/panic.hpp"

namespace hm::app {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// SQLite's memory statistics take one process-wide mutex on every allocation, which reads
// running side by side would queue on; nothing reads them. Set before SQLite starts.
const int memory_statistics_off = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
constexpr std::uintmax_t kWalHeaderBytes = 32;

// SQLite takes a NUL-terminated name: a path holding NUL would open another file.
std::string sqlite_path(const std::filesystem::path& path) {
  std::string name = path.string();
  if (name.find('\0') != std::string::npos)
    throw AppError::database("unable to open database file: the path holds a NUL character");
  return name;
}

bool is_known_identifier(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
  return true;
}

bool is_corruption(const SQLite::Exception& e) { return (e.getErrorCode() & 0xFF) == SQLITE_CORRUPT; }

// Refuses the file as it was found: closing the last connection would otherwise fold a
// left-over write-ahead log into it.
[[noreturn]] void refuse_untouched(SQLite::Database& db, AppError error) {
  sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  throw error;
}

AppError malformed() { return AppError::damaged("database disk image is malformed"); }

// SQLite's quick check of every b-tree page (no index-to-table cross check), stopping at
// the first problem. It only reads.
void refuse_malformed_file(SQLite::Database& db) {
  bool intact = false;
  try {
    SQLite::Statement check(db, "PRAGMA quick_check(1)");
    intact = check.executeStep() && check.getColumn(0).getString() == "ok";
  } catch (const SQLite::Exception& e) {
    if (!is_corruption(e)) throw;
  }
  if (!intact) refuse_untouched(db, malformed());
}

// A write-ahead log beyond its 32-byte header holds frames: the last connection to the
// file did not close, since closing folds the log into the file and removes it.
bool ended_uncleanly(const std::filesystem::path& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path.string() + "-wal", ec);
  return !ec && size > kWalHeaderBytes;
}

// Reads the schema and descends to the first row of every table (its own b-tree, not an
// index that covers the query), which finds a damaged header, schema or table root without
// reading every page. Only plain names (the program's own kind) are read, quoted.
void refuse_damaged_schema(SQLite::Database& db) {
  std::vector<std::string> tables;
  try {
    SQLite::Statement names(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND rootpage > 0");
    while (names.executeStep()) {
      std::string name = names.getColumn(0).getString();
      if (is_known_identifier(name)) tables.push_back(std::move(name));
    }
    for (const std::string& table : tables) {
      SQLite::Statement first(db, "SELECT 1 FROM \"" + table + "\" NOT INDEXED LIMIT 1");
      first.executeStep();
    }
  } catch (const SQLite::Exception& e) {
    if (!is_corruption(e)) throw;
    refuse_untouched(db, malformed());
  }
}

}  // namespace

void enable_foreign_keys(SQLite::Database& db) { db.exec("PRAGMA foreign_keys = 1"); }

void set_pragma(SQLite::Database& db, std::string_view name, std::string_view value) {
  HM_ASSERT(is_known_identifier(name) && value.find('\'') == std::string_view::npos,
            "set_pragma takes the program's own PRAGMA names and plain values");
  SQLite::Statement stmt(db, "PRAGMA " + std::string(name) + " = '" + std::string(value) + "'");
  while (stmt.executeStep()) {
  }
}

std::unique_ptr<SQLite::Database> open_save_db(const std::filesystem::path& path, IntegrityCheck check) {
  // Looked at before the connection opens: reading the file may recover its log.
  const bool check_pages = check == IntegrityCheck::quick ||
                           (check == IntegrityCheck::after_unclean_end && ended_uncleanly(path));
  auto db = std::make_unique<SQLite::Database>(
      sqlite_path(path),
      SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX,
      kBusyTimeoutMs);
  sqlite3_extended_result_codes(db->getHandle(), 1);

  // The version is read before any setting is written, so that a save from a newer
  // program is refused untouched: switching it to WAL would already rewrite its header.
  std::int64_t version = 0;
  try {
    version = read_user_version(*db);
  } catch (const SQLite::Exception& e) {
    if (check != IntegrityCheck::none && is_corruption(e)) refuse_untouched(*db, malformed());
    throw;
  }
  if (version < 0 || version > kSchemaVersion) {
    refuse_untouched(*db, AppError::damaged("made by a newer version of the game"));
  }
  if (check != IntegrityCheck::none) refuse_damaged_schema(*db);
  if (check_pages) refuse_malformed_file(*db);

  set_pragma(*db, "journal_mode", "WAL");
  set_pragma(*db, "synchronous", "NORMAL");
  keep_wal_small(*db, kBusyTimeoutMs);
  enable_foreign_keys(*db);
  run_migrations(*db, version, kSchemaVersion);
  return db;
}

std::unique_ptr<SQLite::Database> open_memory_save() {
  auto db = std::make_unique<SQLite::Database>(
      ":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX);
  sqlite3_extended_result_codes(db->getHandle(), 1);
  enable_foreign_keys(*db);
  run_migrations(*db, 0, kSchemaVersion);
  return db;
}

std::unique_ptr<SQLite::Database> open_new_save_file(const std::filesystem::path& path) {
  auto db = std::make_unique<SQLite::Database>(
      sqlite_path(path), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX);
  sqlite3_extended_result_codes(db->getHandle(), 1);
  return db;
}

void write_new_save_file(SQLite::Database& from, SQLite::Database& to) {
  // Nothing reads the file before it is complete, and it is flushed once at the end.
  set_pragma(to, "journal_mode", "OFF");
  set_pragma(to, "synchronous", "OFF");
  {
    SQLite::Backup backup(to, "main", from, "main");
    // Nothing else holds either database, so one step copies every page; a busy or
    // locked step is only tried again.
    while (backup.executeStep(-1) != SQLITE_DONE) std::this_thread::yield();
  }
  set_pragma(to, "journal_mode", "WAL");
}

void close_new_save_file(std::unique_ptr<SQLite::Database> to) {
  const std::string path = to->getFilename();
  to.reset();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    throw AppError::file(std::error_code(err, std::generic_category()).message());
  }
  ::close(fd);
}

std::unique_ptr<SQLite::Database> open_save_reader(const std::filesystem::path& path) {
  auto db = std::make_unique<SQLite::Database>(sqlite_path(path),
                                               SQLite::OPEN_READONLY | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX,
                                               kBusyTimeoutMs);
  sqlite3_extended_result_codes(db->getHandle(), 1);
  enable_foreign_keys(*db);
  return db;
}

std::unique_ptr<SQLite::Database> open_save_read_only(const std::filesystem::path& path) {
  // A closing session checkpoints the file under a brief lock; wait it out like any writer.
  return std::make_unique<SQLite::Database>(sqlite_path(path), SQLite::OPEN_READONLY, kBusyTimeoutMs);
}

}  // namespace hm::app
