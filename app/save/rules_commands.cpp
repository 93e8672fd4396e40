/*
 * Registers `league_rules` as a command for the pool, which reads the open save's rules row
 * through load_rules on each call and returns them as a JSON object.
 */
#include <boost/json/value.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/rules_json.hpp"
#include "app/save/rules_store.hpp"

namespace hm::app {

namespace {

boost::json::value league_rules(CommandCall& call) {
  return with_open_save(call.session, [](OpenSave& save) -> boost::json::value {
    return rules_json(load_rules(*save.conn));
  });
}

}  // namespace

void register_rules_commands(CommandTable& table) {
  table.add({"league_rules", true, CommandThread::Pool, league_rules});
}

}  // namespace hm::app
