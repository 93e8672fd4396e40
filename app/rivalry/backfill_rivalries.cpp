// A hook the rivalries area fills in; until then an older save gets no heat.
#include "app/rivalry/backfill_rivalries.hpp"

namespace hm::app {

void backfill_rivalries(SQLite::Database&) {}

}  // namespace hm::app
