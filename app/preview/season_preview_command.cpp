// season_preview: the user program's preview of the current season, in any phase.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/preview/preview_commands.hpp"
#include "app/preview/season_odds.hpp"
#include "app/preview/season_preview.hpp"
#include "app/preview/season_preview_json.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

namespace json = boost::json;

// Runs on the pool, since a preview may have to play out a whole season. The preview is built and
// serialized inside with_open_save, where the connection and the save's slots are at hand; the
// projections kept there let a repeated call skip that work.
void add_season_preview_command(CommandTable& table) {
  table.add({"season_preview", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [](OpenSave& save) -> json::value {
                 const std::int64_t user = require_user_program(load_game_row(*save.conn));
                 return serialize_season_preview(
                     build_season_preview(*save.conn, user, &save.slots.get<KeptProjections>()));
               });
             }});
}

}  // namespace hm::app
