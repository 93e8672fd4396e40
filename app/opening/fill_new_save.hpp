// What a new save holds before it is first opened.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/save/rules.hpp"
#include "engine/universe/universe.hpp"
#include "engine/world/build_world.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// The world of a new save before it is written: its universe (with tiers when the league
// plays promotion and relegation) and every draw of its world. Needs no database.
struct NewWorld {
  engine::Universe universe;
  engine::WorldPlan plan;
};
NewWorld plan_new_world(const engine::Universe& universe, const Rules& rules, std::int64_t seed);

// Fills an empty save (at the current schema) from its name, seed, checked rules and the
// world planned for them: the game row, the rules, the world with its tiers, and the
// upkeep every opened save gets (bring_save_up_to_date).
void fill_new_save(SQLite::Database& db, std::string_view name, const Rules& rules, std::int64_t seed,
                   const NewWorld& world);

// The same, the world planned on the way.
void fill_new_save(SQLite::Database& db, std::string_view name, const engine::Universe& universe,
                   const Rules& rules, std::int64_t seed);

}  // namespace hm::app
