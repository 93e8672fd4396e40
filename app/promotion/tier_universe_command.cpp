// tier_universe: the League Setup's preview of the tiers a promotion league starts with;
// promotions: the year's tier moves.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/promotion/promotions_view.hpp"
#include "app/universes/universe_json.hpp"
#include "engine/promotion/conference_tiers.hpp"

namespace hm::app {

void register_promotion_commands(CommandTable& table) {
  table.add({"tier_universe", false, CommandThread::Pool, [](CommandCall& call) -> boost::json::value {
               const engine::Universe universe = call.args.read("universe", deserialize_universe);
               return serialize_universe(engine::assign_conference_tiers(universe));
             }});
  table.add({"promotions", true, CommandThread::Pool, [](CommandCall& call) -> boost::json::value {
               const std::int64_t program = call.args.i64("programId");
               return with_open_save(call.session,
                                     [&](OpenSave& save) { return promotions_view(*save.conn, program); });
             }});
}

}  // namespace hm::app
