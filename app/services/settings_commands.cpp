#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/platform.hpp"
#include "app/services/settings.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

json::value get_settings(CommandCall&) { return settings_to_json(load_settings()); }

// The file is written before the window changes, so a window that refuses full screen
// neither undoes the write nor fails the call.
json::value set_settings(CommandCall& call) {
  Settings s = call.args.read("settings", settings_from_json);
  store_settings(s);
  call.platform.set_main_fullscreen(s.fullscreen);
  return settings_to_json(s);
}

}  // namespace

void register_settings_commands(CommandTable& table) {
  table.add({"get_settings", false, CommandThread::Pool, get_settings});
  table.add({"set_settings", false, CommandThread::Pool, set_settings});
}

}  // namespace hm::app
