/*
 * Brings a save's schema up to date from scripts built into the program. The scripts are checked
 * on first use, then run_migrations picks them by version and commits each together with its
 * number. The stored user_version therefore names the last script that took effect, and a run that
 * stopped partway can resume from it.
 */
#include "app/db/migrations.hpp"

#include <array>
#include <charconv>
#include <string>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "app/db/embedded_migrations.hpp"
#include "app/db/transaction.hpp"
#include "engine/panic.hpp"

namespace hm::app {

namespace {

// The number a migration file name starts with ("0013_facility_ages.sql" → 13).
int file_number(std::string_view name) {
  // A malformed name gives -1, which matches no position in load_scripts, so the assertion there
  // fails. The number must fill four characters: 13_x.sql stops after two and is refused.
  int n = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  const bool well_formed = ec == std::errc{} && end - name.data() == 4 && *end == '_' &&
                           name.ends_with(".sql");
  return well_formed ? n : -1;
}

std::array<std::string_view, kSchemaVersion> load_scripts() {
  const auto files = embedded_migration_table();
  // Checked before the loop, which would write past the array if there were more files.
  HM_ASSERT(files.size() == kSchemaVersion, "the program must hold exactly 44 migrations");
  std::array<std::string_view, kSchemaVersion> scripts{};
  for (std::size_t i = 0; i < files.size(); ++i) {
    HM_ASSERT(file_number(files[i].path) == static_cast<int>(i + 1),
              "migration files must be numbered 0001 to 0044 without gaps");
    scripts[i] = files[i].bytes;
  }
  return scripts;
}

}  // namespace

std::span<const std::string_view> migration_scripts() {
  // Built on the first call and kept until exit, so the returned span stays valid.
  static const std::array<std::string_view, kSchemaVersion> scripts = load_scripts();
  return scripts;
}

std::int64_t read_user_version(SQLite::Database& db) {
  SQLite::Statement query(db, "PRAGMA user_version");
  query.executeStep();
  return query.getColumn(0).getInt64();
}

void run_migrations(SQLite::Database& db, std::int64_t from, std::int64_t target) {
  HM_ASSERT(0 <= from && from <= target && target <= kSchemaVersion,
            "migrations run only upward within the known versions");
  const auto scripts = migration_scripts();
  // From 42 to 44 this runs scripts[42], then scripts[43]; when from equals target nothing runs.
  for (std::int64_t version = from + 1; version <= target; ++version) {
    Transaction tx(db);
    // Embedded bytes are not NUL-terminated, so the batch gets its own string.
    db.exec(std::string(scripts[static_cast<std::size_t>(version - 1)]));
    // PRAGMA values cannot be bound; the number is ours.
    db.exec("PRAGMA user_version = " + std::to_string(version));
    tx.commit();
  }
}

}  // namespace hm::app
