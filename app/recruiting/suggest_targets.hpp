// The staff's suggested targets: the other programs' target rule run for the user's program,
// with his starred recruits as the standing targets.
#pragma once

#include <cstdint>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::app {

// Stars every new target, best first, and answers their ids; each star stands alone.
std::vector<std::int64_t> suggest_targets(SQLite::Database& db);

}  // namespace hm::app
