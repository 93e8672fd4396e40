// A hook the standings and rankings area fills in; until then no poll is made.
#include "app/standings/preseason_rankings.hpp"

namespace hm::app {

void freeze_preseason_rankings(SQLite::Database&) {}

}  // namespace hm::app
