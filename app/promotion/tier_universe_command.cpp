// tier_universe: the League Setup's preview of the tiers a promotion league starts with.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/universes/universe_json.hpp"
#include "engine/promotion/conference_tiers.hpp"

namespace hm::app {

void register_promotion_commands(CommandTable& table) {
  table.add({"tier_universe", false, CommandThread::Pool, [](CommandCall& call) -> boost::json::value {
               const engine::Universe universe = call.args.read("universe", deserialize_universe);
               return serialize_universe(engine::assign_conference_tiers(universe));
             }});
}

}  // namespace hm::app
