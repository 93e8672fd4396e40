#include "app/opening/fill_new_save.hpp"

#include "app/opening/open_save_slot.hpp"
#include "app/save/rules_store.hpp"
#include "app/saves/new_save.hpp"
#include "app/world/build_world.hpp"
#include "engine/promotion/conference_tiers.hpp"

namespace hm::app {

void fill_new_save(SQLite::Database& db, std::string_view name, const engine::Universe& universe,
                   const Rules& rules, std::int64_t seed) {
  insert_new_game_row(db, name, seed);
  store_rules(db, rules);
  if (rules.promotion == 0) {
    build_world(db, universe, seed, kFirstSeason);
  } else {
    const engine::Universe tiered = engine::assign_conference_tiers(universe);
    build_world(db, tiered, seed, kFirstSeason);
    set_conference_tier(db, tiered.conferences);
  }
  bring_save_up_to_date(db);
}

}  // namespace hm::app
