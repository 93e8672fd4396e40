// Scouting reports: each coach's weekly capacity, the program's coverage and filing one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/recruiting/scouting.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// One entry per coach of the program in ascending id, with his reports of that year and
// week; the head coach's allowance grows by one per $150,000 of recruiting budget (at most
// six). No program: no coaches.
std::vector<engine::CoachScouting> coach_scouting_capacity(SQLite::Database& db,
                                                           std::optional<std::int64_t> program_id,
                                                           std::int64_t year, std::int32_t week);

// How many recruits the program knows without reports: its staff's summed scouting plus
// one per $5,000 of recruiting budget.
std::uint64_t scouting_coverage(SQLite::Database& db, std::int64_t program_id);

// Files the user program's report on the recruit, by the coach with the most reports left.
// A recruit already scouted costs nothing; one outside this year's class is refused.
void scout_recruit(SQLite::Database& db, std::int64_t recruit_id);

}  // namespace hm::app
