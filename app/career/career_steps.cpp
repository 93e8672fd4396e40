// Hooks the coaching career area fills in; until then each step changes nothing.
#include "app/career/career_steps.hpp"

namespace hm::app {

void evaluate_head_coaches(SQLite::Database&, const GameRow&) {}

void choose_coach_awards(SQLite::Database&, std::int64_t) {}

void resolve_coaching_carousel(SQLite::Database&, const GameRow&) {}

}  // namespace hm::app
