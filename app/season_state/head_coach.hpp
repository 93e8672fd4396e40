#pragma once
#include <cstdint>
#include <optional>

namespace SQLite {
class Database;
}

namespace hm::app {

// The id of the program's head coach (the first such row), or nothing when it has none.
std::optional<std::int64_t> find_head_coach(SQLite::Database& db, std::int64_t program_id);

}  // namespace hm::app
