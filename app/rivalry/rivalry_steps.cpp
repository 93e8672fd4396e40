// Hooks the rivalries area fills in; until then they change nothing.
#include "app/rivalry/rivalry_steps.hpp"

namespace hm::app {

void update_rivalry_heat(SQLite::Database&, std::int64_t) {}

void make_conference_invites(SQLite::Database&, const GameRow&, std::int64_t) {}

}  // namespace hm::app
