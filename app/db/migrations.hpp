#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace SQLite {
class Database;
}

namespace hm::app {

// The schema version of a current save: the number of migrations there are.
inline constexpr std::int64_t kSchemaVersion = 44;

// The migration scripts in order; script n (index n - 1) turns version n - 1 into n.
// Panics when the embedded files are not exactly 0001_… to 0044_….
std::span<const std::string_view> migration_scripts();

// The database's user_version, read as a signed 64-bit integer.
std::int64_t read_user_version(SQLite::Database& db);

// Runs migrations from + 1 to target in order, each with its version number in a
// transaction of its own. A failing migration is rolled back and its error rethrown; the
// ones before it stay committed. Requires 0 <= from <= target <= kSchemaVersion.
void run_migrations(SQLite::Database& db, std::int64_t from, std::int64_t target);

}  // namespace hm::app
