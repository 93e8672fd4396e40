// What a new save holds before it is first opened.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/save/rules.hpp"
#include "engine/universe/universe.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Fills an empty save (at the current schema) from its name, seed, universe and checked
// rules: the game row, the rules, the world with its tiers when the league plays promotion
// and relegation, and the upkeep every opened save gets (bring_save_up_to_date).
void fill_new_save(SQLite::Database& db, std::string_view name, const engine::Universe& universe,
                   const Rules& rules, std::int64_t seed);

}  // namespace hm::app
