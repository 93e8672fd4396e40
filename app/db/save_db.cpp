#include "app/db/save_db.hpp"

#include <sqlite3.h>

#include <string>

#include <SQLiteCpp/Statement.h>

#include "app/db/migrations.hpp"
#include "app/lib/app_error.hpp"
#include "engine/panic.hpp"

namespace hm::app {

namespace {

constexpr int kBusyTimeoutMs = 5000;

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

}  // namespace

void enable_foreign_keys(SQLite::Database& db) { db.exec("PRAGMA foreign_keys = 1"); }

void set_pragma(SQLite::Database& db, std::string_view name, std::string_view value) {
  HM_ASSERT(is_known_identifier(name) && value.find('\'') == std::string_view::npos,
            "set_pragma takes the program's own PRAGMA names and plain values");
  SQLite::Statement stmt(db, "PRAGMA " + std::string(name) + " = '" + std::string(value) + "'");
  while (stmt.executeStep()) {
  }
}

std::unique_ptr<SQLite::Database> open_save_db(const std::filesystem::path& path) {
  auto db = std::make_unique<SQLite::Database>(
      sqlite_path(path),
      SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX,
      kBusyTimeoutMs);
  sqlite3_extended_result_codes(db->getHandle(), 1);

  // The version is read before any setting is written, so that a save from a newer
  // program is refused untouched: switching it to WAL would already rewrite its header.
  const std::int64_t version = read_user_version(*db);
  if (version < 0 || version > kSchemaVersion) {
    // Closing the last connection would fold a left-over write-ahead log into the file.
    sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    throw AppError::damaged("made by a newer version of the game");
  }

  set_pragma(*db, "journal_mode", "WAL");
  set_pragma(*db, "synchronous", "NORMAL");
  enable_foreign_keys(*db);
  run_migrations(*db, version, kSchemaVersion);
  return db;
}

std::unique_ptr<SQLite::Database> open_save_read_only(const std::filesystem::path& path) {
  return std::make_unique<SQLite::Database>(sqlite_path(path), SQLite::OPEN_READONLY);
}

}  // namespace hm::app
