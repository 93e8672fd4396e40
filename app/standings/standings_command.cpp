// standings: the current year's conference tables; needs no chosen program.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/game_row.hpp"
#include "app/standings/standings.hpp"
#include "app/standings/standings_commands.hpp"
#include "app/standings/standings_json.hpp"

namespace hm::app {

namespace json = boost::json;

void add_standings_command(CommandTable& table) {
  table.add({"standings", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 // The year comes from the save's own game row, so the command reads no arguments.
                 // The tables are then built over the same connection and serialized before
                 // with_open_save returns.
                 const GameRow row = load_game_row(*save.conn);
                 return serialize_standings(build_standings(*save.conn, row.year));
               });
             }});
}

}  // namespace hm::app
