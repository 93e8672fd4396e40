// The hook the season-close grading fills in; until then it changes nothing.
#include "app/career/career_steps.hpp"

namespace hm::app {

void evaluate_head_coaches(SQLite::Database&, const GameRow&) {}

}  // namespace hm::app
