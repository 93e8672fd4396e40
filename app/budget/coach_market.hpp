// The free coaches, as the market lists them.
#pragma once

#include <vector>

#include "app/budget/coach_rows.hpp"

namespace hm::app {

// Every coach without a program who is not retired, his salary replaced by his asking
// salary; the best rating sums first, equal sums head coaches first, then by id.
std::vector<CoachRow> load_coach_market(SQLite::Database& db);

// The asking salary of a coach with these ratings.
std::int64_t asking_salary(std::int32_t recruiting, std::int32_t scouting, std::int32_t development);

}  // namespace hm::app
