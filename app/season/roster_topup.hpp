// Walk-ons for a program that could not field a team: no game is ever stuck on a short
// roster.
#pragma once

#include <cstdint>

#include "app/lineup/game_roster.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Nine hitters and a pitcher: what a team needs to take the field.
bool can_field_team(const engine::GameRoster& roster);

// When the roster cannot field a team, generates the fewest walk-ons that let it (at the
// positions the roster needs most), stores them as rostered freshmen of the program,
// appends them to `roster` and logs the top-up. Draws from a generator seeded with the
// save's seed, the walk-on tag, the year, the program and the day. Runs inside the
// caller's transaction.
void top_up_roster(SQLite::Database& db, std::int64_t seed, std::int64_t year, std::int32_t day,
                   std::int64_t program, engine::GameRoster& roster);

}  // namespace hm::app
