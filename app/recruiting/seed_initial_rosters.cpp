#include "app/recruiting/seed_initial_rosters.hpp"

#include "app/budget/init_finances.hpp"

namespace hm::app {

// The recruiting area fills in the simulated cycle; until then the library freshmen stay.
void seed_initial_rosters(SQLite::Database& db, std::int64_t, std::int32_t) { init_finances(db); }

}  // namespace hm::app
