// A hook the Mount Rushmore area fills in; until then an older save gets no faces.
#include "app/rushmore/backfill_rushmore.hpp"

namespace hm::app {

void backfill_rushmore(SQLite::Database&) {}

}  // namespace hm::app
