// Hooks the awards and statistics area fills in; until then each step changes nothing.
#include "app/profile/season_stats_steps.hpp"

namespace hm::app {

void roll_up_player_seasons(SQLite::Database&, std::int64_t) {}

void choose_season_awards(SQLite::Database&, std::int64_t) {}

}  // namespace hm::app
