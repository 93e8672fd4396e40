/*
 * Plans a new save's world in memory, then writes it, as two separate calls so that the planning
 * can run beside the database work.
 */
#include "app/opening/fill_new_save.hpp"

#include "app/opening/open_save_slot.hpp"
#include "app/save/rules_store.hpp"
#include "app/saves/new_save.hpp"
#include "app/world/build_world.hpp"
#include "engine/promotion/conference_tiers.hpp"

namespace hm::app {

NewWorld plan_new_world(const engine::Universe& universe, const Rules& rules, std::int64_t seed) {
  // Tiers are assigned before the draws, which are made from world.universe and not from the
  // argument.
  NewWorld world{rules.promotion == 0 ? universe : engine::assign_conference_tiers(universe), {}};
  world.plan = plan_world_draws(world.universe, seed, kFirstSeason);
  return world;
}

void fill_new_save(SQLite::Database& db, std::string_view name, const Rules& rules, std::int64_t seed,
                   const NewWorld& world) {
  insert_new_game_row(db, name, seed);
  store_rules(db, rules);
  // The seed must be the one the plan was drawn with; it is also the one stored in the game row
  // above.
  build_planned_world(db, world.universe, world.plan, seed, kFirstSeason);
  if (rules.promotion != 0) set_conference_tier(db, world.universe.conferences);
  bring_save_up_to_date(db);
}

void fill_new_save(SQLite::Database& db, std::string_view name, const engine::Universe& universe,
                   const Rules& rules, std::int64_t seed) {
  fill_new_save(db, name, rules, seed, plan_new_world(universe, rules, seed));
}

}  // namespace hm::app
