/*
 * Databases are built at a chosen schema version by running the migrations from 0 up to it,
 * through one shared helper for files and memory. The tables start without a world;
 * insert_minimal_world adds one on request.
 */
#include "tests/support/save_fixtures.hpp"

#include <string>

#include <SQLiteCpp/Statement.h>

#include "app/db/migrations.hpp"
#include "app/db/save_db.hpp"

namespace hm::test {

namespace {

std::unique_ptr<SQLite::Database> build(const std::string& name, bool wal, std::int64_t version) {
  auto db = std::make_unique<SQLite::Database>(
      name, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI);
  // Set for files only, since an in-memory SQLite database cannot use a write-ahead log.
  if (wal) app::set_pragma(*db, "journal_mode", "WAL");
  // SQLite keeps this setting per connection, so it is made on each one opened here.
  app::enable_foreign_keys(*db);
  app::run_migrations(*db, 0, version);
  return db;
}

}  // namespace

std::unique_ptr<SQLite::Database> save_at_version(const std::filesystem::path& file,
                                                  std::int64_t version) {
  return build(file.string(), true, version);
}

std::unique_ptr<SQLite::Database> memory_save_at_version(std::int64_t version) {
  return build(":memory:", false, version);
}

void insert_minimal_world(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement game(db,
                         "INSERT INTO game (id, name, seed, created_at, year, phase) "
                         "VALUES (1, 'Fixture', 7, '2027-01-01 00:00:00', ?1, 'preseason')");
  game.bind(1, year);
  game.exec();
  // The conference goes in before the program, which names it by id while foreign keys are on.
  db.exec("INSERT INTO conferences (id, name, abbrev) VALUES (1, 'Fixture Conference', 'FC')");
  db.exec(
      "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, "
      "prestige, roster_limit) VALUES (1, 1, 'Fixture U', 'Owls', 'Ames', 'IA', 42.0, -93.6, "
      "50, 34)");
}

}  // namespace hm::test
