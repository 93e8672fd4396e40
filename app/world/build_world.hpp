// Filling an empty save with the league world of one universe.
#pragma once

#include <cstdint>

#include "engine/universe/universe.hpp"
#include "engine/world/build_world.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// In one transaction: the conferences, the game row's universe and naming, the programs
// with their colours, every program's staff (head coaches without tenure) and library
// roster, and the free coaches; then seed_initial_rosters. The same seed and universe give
// the same rows with the same ids. The universe must have passed validate_universe. The
// caller must not be inside a transaction.
void build_world(SQLite::Database& db, const engine::Universe& universe, std::int64_t seed,
                 std::int32_t year);

// Every draw of build_world, made before anything is written and without a database, so
// it can run beside the save's own setup: the slow part of building a world.
engine::WorldPlan plan_world_draws(const engine::Universe& universe, std::int64_t seed, std::int32_t year);

// build_world from the draws plan_world_draws made for the same universe, seed and year.
void build_planned_world(SQLite::Database& db, const engine::Universe& universe, const engine::WorldPlan& plan,
                         std::int64_t seed, std::int32_t year);

}  // namespace hm::app
