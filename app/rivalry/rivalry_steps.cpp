// A hook the rivalries area fills in; until then it changes nothing.
#include "app/rivalry/rivalry_steps.hpp"

namespace hm::app {

void update_rivalry_heat(SQLite::Database&, std::int64_t) {}

}  // namespace hm::app
