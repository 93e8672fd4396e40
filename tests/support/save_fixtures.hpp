#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include <SQLiteCpp/Database.h>

namespace hm::test {

// A save database holding the schema of `version` (0 to 42): the real migrations 1 to
// version, applied as the opener applies them, on a connection with the save's settings
// (foreign keys on; write-ahead log for a file). Put rows into it, then upgrade with
// hm::app::open_save_db (a file) or hm::app::run_migrations (either).
std::unique_ptr<SQLite::Database> save_at_version(const std::filesystem::path& file,
                                                  std::int64_t version);
std::unique_ptr<SQLite::Database> memory_save_at_version(std::int64_t version);

// The smallest world the data steps of older migrations can work on: the game row (id 1)
// in `year`, conference 1 and program 1 in it. Needs version 1 or later.
void insert_minimal_world(SQLite::Database& db, std::int64_t year);

}  // namespace hm::test
