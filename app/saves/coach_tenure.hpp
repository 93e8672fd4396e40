// Hire years for head coaches stored without one: every head coach of a new world, and
// those of saves from before tenure was kept.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

// Each coach's own generator, seeded from the save seed's backfill key and the coach id,
// so the result does not depend on the order the coaches are met in.
std::int32_t seeded_tenure_years(std::int64_t save_seed, std::int64_t coach_id);

// When a head coach with a program has no hire year: the user's own coach gets the first
// closed season (or the current year), every other the current year less its seeded 0 to
// 12 years; all take their program's current prestige. Each update commits by itself.
void backfill_coach_tenure(SQLite::Database& db);

}  // namespace hm::app
