// The recruiting area's step of the change into the recruiting phase.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

// The year's recruit class; recruiting opens at week 1 with no signing wave run.
void generate_recruit_class(SQLite::Database& db, std::int64_t seed, std::int64_t year);

}  // namespace hm::app
