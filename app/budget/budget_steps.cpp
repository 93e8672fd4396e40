// Hooks the program investment area fills in; until then each step changes nothing.
#include "app/budget/budget_steps.hpp"

namespace hm::app {

void finish_facility_projects(SQLite::Database&, std::int64_t) {}

void update_boosters(SQLite::Database&, const GameRow&, const RushmoreCandidates&) {}

void open_program_books(SQLite::Database&, const GameRow&) {}

void run_ai_staffing(SQLite::Database&, const GameRow&) {}

}  // namespace hm::app
