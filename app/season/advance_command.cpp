// advance: the save's move to its next phase, answered with the game state.
#include <boost/json.hpp>

#include "app/game_state/game_state.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/season/phase_change.hpp"
#include "app/season/season_commands.hpp"
#include "app/achievements/achievement_checker.hpp"

namespace hm::app {

namespace json = boost::json;

void add_advance_command(CommandTable& table) {
  table.add({"advance", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [](OpenSave& save) -> json::value {
                 advance_phase(*save.conn);
                 check_achievements(save);
                 return build_game_state(*save.conn, save.id);
               });
             }});
}

}  // namespace hm::app
